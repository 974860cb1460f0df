/*
 * Supplies the pictures a rich text refers to: the scheme of the address picks the source, the
 * shared picture reader decodes it, and other kinds of resource go to the base class.
 */
#include "StoreTextBox.h"

#include <QByteArray>
#include <QImage>
#include <QTextDocument>

#include "KXQtPictureReader.h"

StoreTextBox::StoreTextBox(QWidget *parent) : QTextEdit(parent) {}

QVariant StoreTextBox::loadResource(int type, const QUrl &name) {
    if (type != QTextDocument::ImageResource) {
        return QTextEdit::loadResource(type, name);
    }
    QImage picture;
    const QString scheme = name.scheme().toLower();
    if (scheme == QLatin1String("data")) {
        // data:[type][;base64],bytes
        const QString text = name.path();
        const int comma = text.indexOf(QLatin1Char(','));
        // Only base64 data is decoded: in "image/png;base64,AAAA" the first comma parts the type
        // from the bytes. Data without that mark, like an unknown scheme, leaves the picture null
        // and ends in the white point.
        if (comma >= 0 && text.left(comma).endsWith(QLatin1String(";base64"))) {
            picture =
                KXQtPictureReader::readData(QByteArray::fromBase64(text.mid(comma + 1).toLatin1()));
        }
    } else if (scheme == QLatin1String("qrc")) {
        picture = KXQtPictureReader::readFile(QLatin1Char(':') + name.path());
    } else if (scheme == QLatin1String("file")) {
        picture = KXQtPictureReader::readFile(name.toLocalFile());
    } else if (scheme.isEmpty()) {
        picture = KXQtPictureReader::readFile(name.toString());
    }
    if (picture.isNull()) {
        // Never an empty answer: the document would then read the file and
        // decode it itself.
        picture = QImage(1, 1, QImage::Format_RGB32);
        picture.fill(Qt::white);
    }
    return picture;
}
