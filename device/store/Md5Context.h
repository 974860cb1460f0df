#ifndef MD5CONTEXT_H
#define MD5CONTEXT_H

#include <QByteArray>
#include <QString>

// MD5 (RFC 1321) as the store uses it: the digest of everything added since
// the last reset, in lower-case hex. digest() leaves the running hash as it
// was, so further updates continue it.
class Md5Context {
public:
    Md5Context();
    explicit Md5Context(const QString &text);
    Md5Context(const unsigned char *bytes, unsigned int length);

    void reset();
    void update(const unsigned char *bytes, unsigned int length);
    // Latin-1, one byte a character; a character above U+00FF counts as "?".
    void update(const QString &text);
    QByteArray digest() const;
    QString hexDigest() const;

    static QString toHex(const unsigned char *bytes, unsigned int length);

private:
    QByteArray added;
};

// The MD5 hex of a zero-ended text's bytes.
QByteArray md5Hex(const char *text);
// The device identity as the store window's list request sends it: MD5 hex
// applied three times, each time to the previous 32 hex characters.
QString deviceIdHash(const QString &identity);

#endif // MD5CONTEXT_H
