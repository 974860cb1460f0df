#ifndef FILENAMECODEC_H
#define FILENAMECODEC_H

#include <QByteArray>
#include <QString>
#include <QTextCodec>

#include <string>

// The toolkit's local 8-bit codec on the device: UTF-8, except that a byte
// that is not part of a valid UTF-8 sequence becomes the lone surrogate
// U+DC80..U+DCFF of its value and goes back to that byte. A card written by
// another machine may hold file names in another encoding; through this
// codec QFile::decodeName and QFile::encodeName give back the very bytes
// the directory listed, so such a book opens like any other. Text that is
// valid UTF-8 converts exactly as with the toolkit's UTF-8 codec.
class FileNameCodec : public QTextCodec {
public:
    // Makes the codec the toolkit's codec for local 8-bit text (file names
    // included); once for the run, before the first name is read.
    static void install();
    static const FileNameCodec &instance();

    // A name's bytes and back, for the code that hands paths to the C
    // library or the engine as std::string (toStdString would make an
    // undecodable byte a "?").
    static std::string toBytes(const QString &name);
    static QString fromBytes(const std::string &bytes);
    // The name as a reader sees it: an undecodable byte as U+FFFD.
    static QString displayed(const QString &name);

    QByteArray name() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override;
    QByteArray convertFromUnicode(const QChar *in, int length,
                                  ConverterState *state) const override;
};

#endif // FILENAMECODEC_H
