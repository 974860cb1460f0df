#include "Base64Coder.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

const char Base64CoderAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, -1 for any other byte.
int base64CoderValue(int c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

void base64CoderSystemError(const char *prefix, const char *path) {
    fprintf(stderr, "%s%s: %s\n", prefix, path ? path : "", strerror(errno));
}

} // namespace

void base64EncodeQuantum(const unsigned char in[3], unsigned char out[4], int len) {
    out[0] = uint8_t(Base64CoderAlphabet[in[0] >> 2]);
    out[1] = uint8_t(Base64CoderAlphabet[((in[0] & 0x03) << 4) | (in[1] >> 4)]);
    out[2] = len > 1 ? uint8_t(Base64CoderAlphabet[((in[1] & 0x0f) << 2) | (in[2] >> 6)]) : '=';
    out[3] = len > 2 ? uint8_t(Base64CoderAlphabet[in[2] & 0x3f]) : '=';
}

void base64DecodeQuantum(const unsigned char in[4], unsigned char out[3]) {
    out[0] = uint8_t((in[0] << 2) | (in[1] >> 4));
    out[1] = uint8_t((in[1] << 4) | (in[2] >> 2));
    out[2] = uint8_t((in[2] << 6) | in[3]);
}

void base64EncodeStream(FILE *in, FILE *out, int lineSize) {
    const int groupsPerLine = lineSize / 4;
    int groups = 0;
    while (!feof(in)) {
        unsigned char group[3] = {0, 0, 0};
        int count = 0;
        for (int i = 0; i < 3; ++i) {
            const int c = getc(in);
            if (c == EOF)
                break;
            group[i] = uint8_t(c);
            ++count;
        }
        if (count > 0) {
            unsigned char text[4];
            base64EncodeQuantum(group, text, count);
            fwrite(text, 1, 4, out);
            ++groups;
        }
        if (groups > 0 && (groups >= groupsPerLine || feof(in))) {
            fputs("\r\n", out);
            groups = 0;
        }
    }
}

void base64DecodeStream(FILE *in, FILE *out) {
    while (!feof(in)) {
        unsigned char values[4] = {0, 0, 0, 0};
        int count = 0;
        for (int i = 0; i < 4; ++i) {
            int value = -1;
            while (value < 0) {
                const int c = getc(in);
                if (c == EOF)
                    break;
                value = base64CoderValue(c);
            }
            if (value < 0)
                break;
            values[i] = uint8_t(value);
            ++count;
        }
        if (count > 0) {
            unsigned char bytes[3];
            base64DecodeQuantum(values, bytes);
            if (count > 1)
                fwrite(bytes, 1, size_t(count - 1), out);
        }
    }
}

const char *base64Message(int code) {
    switch (code) {
    case 2:
        return "b64:002:File Error Opening/Creating Files.";
    case 3:
        return "b64:003:File I/O Error -- Note: output file not removed.";
    case 4:
        return "b64:004:Error on output file close.";
    default:
        return "";
    }
}

int base64File(int mode, const char *inPath, const char *outPath, int lineSize) {
    FILE *in = inPath ? fopen(inPath, "rb") : stdin;
    if (!in) {
        base64CoderSystemError("", inPath);
        return 2;
    }
    FILE *out = outPath ? fopen(outPath, "wb") : stdout;
    if (!out) {
        base64CoderSystemError("", outPath);
        if (in != stdin)
            fclose(in);
        return 2;
    }
    if (mode == 'e')
        base64EncodeStream(in, out, lineSize);
    else
        base64DecodeStream(in, out);
    int result = ferror(in) || ferror(out) ? 3 : 0;
    if (out != stdout && fclose(out) != 0) {
        base64CoderSystemError(base64Message(4), outPath);
        result = 3;
    }
    if (in != stdin)
        fclose(in);
    return result;
}

int decodeBase64File(const QString &source, const QString &target) {
    // Paths as the file system names them, whatever their length.
    const QByteArray sourcePath = QFile::encodeName(source);
    const QByteArray targetPath = QFile::encodeName(target);
    const int result = base64File('d', sourcePath.constData(), targetPath.constData(), 72);
    if (result != 0)
        printf("%s\n", base64Message(result));
    return result;
}
