#include "FileNameCodec.h"

#include "KXUnicodeUtil.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr ushort fileNameEscapeBase = 0xDC00;

// The length of the valid UTF-8 sequence starting at in[0] (1 to 4); 0 when
// the bytes there are no valid sequence or the end cuts one short.
int fileNameSequenceLength(const uchar *in, int available) {
    int valid = 0;
    const int length = utf8StrictSequence(in, in + available, valid);
    return length > 0 ? length : 0;
}

// Writes the code of the valid sequence of `length` bytes at `in` as one
// or two UTF-16 units; returns how many.
int fileNamePutSequence(ushort *out, const uchar *in, int length) {
    uint code = 0;
    switch (length) {
    case 1:
        code = in[0];
        break;
    case 2:
        code = ((in[0] & 0x1Fu) << 6) | (in[1] & 0x3Fu);
        break;
    case 3:
        code = ((in[0] & 0x0Fu) << 12) | ((in[1] & 0x3Fu) << 6) | (in[2] & 0x3Fu);
        break;
    default:
        code = ((in[0] & 0x07u) << 18) | ((in[1] & 0x3Fu) << 12) | ((in[2] & 0x3Fu) << 6) |
               (in[3] & 0x3Fu);
        break;
    }
    if (code > 0xFFFF) {
        out[0] = QChar::highSurrogate(code);
        out[1] = QChar::lowSurrogate(code);
        return 2;
    }
    out[0] = static_cast<ushort>(code);
    return 1;
}

// Writes the code as 1 to 4 UTF-8 bytes; returns how many.
int fileNamePutUtf8(char *out, uint code) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

// What an encoding state keeps between pieces of a text: the high
// surrogate a piece ended in (remainingChars 1), whose pair starts the next.
constexpr int PendingSlot = 0;

} // namespace

const FileNameCodec &FileNameCodec::instance() {
    // The toolkit owns every codec made (it keeps a list of them): one for
    // the run, never deleted.
    static const FileNameCodec *const codec = new FileNameCodec;
    return *codec;
}

void FileNameCodec::install() {
    QTextCodec::setCodecForLocale(const_cast<FileNameCodec *>(&instance()));
}

std::string FileNameCodec::toBytes(const QString &name) {
    return instance().fromUnicode(name).toStdString();
}

QString FileNameCodec::fromBytes(const std::string &bytes) {
    return instance().toUnicode(bytes.data(), static_cast<int>(bytes.size()));
}

QString FileNameCodec::displayed(const QString &name) {
    QString shown = name;
    for (int i = 0; i < shown.size(); ++i) {
        const ushort unit = shown.at(i).unicode();
        const bool escaped = unit >= fileNameEscapeBase + 0x80 && unit <= fileNameEscapeBase + 0xFF;
        if (escaped && (i == 0 || !shown.at(i - 1).isHighSurrogate())) {
            shown[i] = QChar(QChar::ReplacementCharacter);
        }
    }
    return shown;
}

QByteArray FileNameCodec::name() const {
    return QByteArrayLiteral("Quillo-FileNames");
}

int FileNameCodec::mibEnum() const {
    // Outside the registered numbers: no other codec answers to it.
    return 0x51554C4F;
}

QString FileNameCodec::convertToUnicode(const char *in, int length, ConverterState *state) const {
    // Each call stands alone, with or without a state: the toolkit's
    // directory listing decodes every name with one state and drops a name
    // the state says was cut short, so a name's last bytes are never held
    // for a next piece. (A stream read in pieces through this codec would
    // see a character cut at a piece's end as its bytes, and write them
    // back the same: nothing reads text streams through it.)
    Q_UNUSED(state);
    // Every byte gives at most one unit (a four-byte sequence two), so the
    // text is written into its final buffer; names are mostly ASCII, which
    // is copied without a look at the sequence rules.
    const auto *bytes = reinterpret_cast<const uchar *>(in);
    QString out(length, Qt::Uninitialized);
    auto *units = reinterpret_cast<ushort *>(out.data());
    int written = 0;
    for (int i = 0; i < length;) {
        // Eight ASCII bytes at a time where they are.
        std::uint64_t eight = 0;
        if (length - i >= 8 &&
            (std::memcpy(&eight, bytes + i, 8), (eight & 0x8080808080808080ull) == 0)) {
            for (int k = 0; k < 8; ++k) {
                units[written + k] = bytes[i + k];
            }
            written += 8;
            i += 8;
            continue;
        }
        if (bytes[i] < 0x80) {
            units[written++] = bytes[i++];
            continue;
        }
        const int sequence = fileNameSequenceLength(bytes + i, length - i);
        if (sequence > 0) {
            written += fileNamePutSequence(units + written, bytes + i, sequence);
            i += sequence;
        } else {
            units[written++] = static_cast<ushort>(fileNameEscapeBase + bytes[i]);
            ++i;
        }
    }
    out.truncate(written);
    return out;
}

QByteArray FileNameCodec::convertFromUnicode(const QChar *in, int length,
                                             ConverterState *state) const {
    // At most three bytes a unit (a pair's four bytes come from two), and a
    // pending surrogate given up adds one byte of its own.
    QByteArray out(length * 3 + 1, Qt::Uninitialized);
    char *bytes = out.data();
    int written = 0;
    ushort pending = 0;
    if (state != nullptr) {
        pending =
            static_cast<ushort>(state->remainingChars > 0 ? state->state_data[PendingSlot] : 0);
        state->remainingChars = 0;
        state->state_data[PendingSlot] = 0;
    }
    const char replacement = state != nullptr && (state->flags & ConvertInvalidToNull) ? '\0' : '?';
    int invalid = 0;
    for (int i = 0; i < length; ++i) {
        const ushort unit = in[i].unicode();
        if (unit < 0x80 && pending == 0) {
            bytes[written++] = static_cast<char>(unit);
            continue;
        }
        if (pending != 0) {
            const ushort high = pending;
            pending = 0;
            if (QChar::isLowSurrogate(unit)) {
                written += fileNamePutUtf8(bytes + written, QChar::surrogateToUcs4(high, unit));
                continue;
            }
            bytes[written++] = replacement;
            ++invalid;
        }
        if (QChar::isHighSurrogate(unit)) {
            if (i + 1 < length) {
                pending = unit;
            } else if (state != nullptr) {
                state->remainingChars = 1;
                state->state_data[PendingSlot] = unit;
            } else {
                bytes[written++] = replacement;
                ++invalid;
            }
            continue;
        }
        if (unit >= fileNameEscapeBase + 0x80 && unit <= fileNameEscapeBase + 0xFF) {
            bytes[written++] = static_cast<char>(unit - fileNameEscapeBase);
            continue;
        }
        if (QChar::isLowSurrogate(unit)) {
            bytes[written++] = replacement;
            ++invalid;
            continue;
        }
        written += fileNamePutUtf8(bytes + written, unit);
    }
    out.truncate(written);
    if (state != nullptr) {
        state->invalidChars += invalid;
    }
    return out;
}
