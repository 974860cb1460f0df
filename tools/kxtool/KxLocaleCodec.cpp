#include "KxLocaleCodec.h"

#include <unicode/ucnv.h>

#include <cstring>

void KxLocaleCodec::install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // What the toolkit's ICU build asks for its locale codec; built for
    // UTF-8 alone, ICU answers without reading its data.
    const char *name = ucnv_getDefaultName();
    if (name != nullptr && std::strcmp(name, "UTF-8") == 0) {
        // The toolkit keeps every codec made until it ends.
        QTextCodec::setCodecForLocale(new KxLocaleCodec);
    }
}

// Another name than the toolkit's codec's, so that a look-up of UTF-8 by
// name still finds the toolkit's own; what it converts is UTF-8.
QByteArray KxLocaleCodec::name() const {
    return QByteArrayLiteral("kxtool-locale-UTF-8");
}

int KxLocaleCodec::mibEnum() const {
    return 106;
}

QTextCodec *KxLocaleCodec::utf8() {
    static QTextCodec *const codec = QTextCodec::codecForName("UTF-8");
    return codec;
}

QString KxLocaleCodec::convertToUnicode(const char *in, int length, ConverterState *state) const {
    // A byte order mark or a sequence begun in an earlier piece is never
    // ASCII alone.
    if (state == nullptr) {
        int i = 0;
        while (i < length && static_cast<unsigned char>(in[i]) < 0x80) {
            ++i;
        }
        if (i == length) {
            return QString::fromLatin1(in, length);
        }
    }
    QTextCodec *const codec = utf8();
    return codec != nullptr ? codec->toUnicode(in, length, state) : QString();
}

QByteArray KxLocaleCodec::convertFromUnicode(const QChar *in, int length,
                                             ConverterState *state) const {
    if (state == nullptr && length >= 0) {
        QByteArray ascii(length, Qt::Uninitialized);
        int i = 0;
        for (; i < length && in[i].unicode() < 0x80; ++i) {
            ascii[i] = static_cast<char>(in[i].unicode());
        }
        if (i == length) {
            return ascii;
        }
    }
    QTextCodec *const codec = utf8();
    return codec != nullptr ? codec->fromUnicode(in, length, state) : QByteArray();
}
