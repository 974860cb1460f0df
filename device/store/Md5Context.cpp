/*
 * Collects bytes and hashes them on demand. Both update forms end in the same byte buffer, and the
 * constructors go through them, so text and raw bytes can be mixed in one context. digest() hashes
 * the whole buffer each time, hexDigest() spells the result out through toHex, and the two free
 * functions build on that.
 */
#include "Md5Context.h"

#include <QCryptographicHash>

#include <cstring>

// QCryptographicHash cannot hand out an intermediate result and go on, so
// the context keeps what was added since the last reset and digests it
// afresh: the store hashes short texts only.
Md5Context::Md5Context() = default;

Md5Context::Md5Context(const QString &text) : Md5Context() {
    update(text);
}

Md5Context::Md5Context(const unsigned char *bytes, unsigned int length) : Md5Context() {
    update(bytes, length);
}

void Md5Context::reset() {
    added.clear();
}

void Md5Context::update(const unsigned char *bytes, unsigned int length) {
    added.append(reinterpret_cast<const char *>(bytes), int(length));
}

void Md5Context::update(const QString &text) {
    // The buffer starts out filled with "?", so a character above 0xff needs no branch of its own
    // and the length stays one byte a character.
    QByteArray latin1(text.size(), '?');
    for (int i = 0; i < text.size(); ++i) {
        const ushort code = text.at(i).unicode();
        if (code <= 0xff) {
            latin1[i] = char(code);
        }
    }
    update(reinterpret_cast<const unsigned char *>(latin1.constData()), unsigned(latin1.size()));
}

QByteArray Md5Context::digest() const {
    return QCryptographicHash::hash(added, QCryptographicHash::Md5);
}

QString Md5Context::hexDigest() const {
    const QByteArray bytes = digest();
    return toHex(reinterpret_cast<const unsigned char *>(bytes.constData()),
                 unsigned(bytes.size()));
}

QString Md5Context::toHex(const unsigned char *bytes, unsigned int length) {
    static const char digits[] = "0123456789abcdef";
    QString out;
    out.reserve(int(length) * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half comes first and zeros are kept: 0x0a gives "0a", so 16 digest bytes always
        // make 32 characters.
        out += QLatin1Char(digits[bytes[i] >> 4]);
        out += QLatin1Char(digits[bytes[i] & 15]);
    }
    return out;
}

QByteArray md5Hex(const char *text) {
    // The length comes from strlen, so the text must not be null.
    Md5Context context(reinterpret_cast<const unsigned char *>(text), unsigned(std::strlen(text)));
    return context.hexDigest().toLatin1();
}

// Each round hashes the hex text of the round before, not its 16 raw bytes; mixing these up would
// change the identity.
QString deviceIdHash(const QString &identity) {
    Md5Context context(identity);
    const QString first = context.hexDigest();
    const QString second = Md5Context(first).hexDigest();
    return Md5Context(second).hexDigest();
}
