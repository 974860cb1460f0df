// Arbitrary bytes as each picture the store shows: a page's picture file
// (the store window's picture item, and a captioned button's background),
// a package member decoded by the format its name gives, and a picture of
// a package's long text (a file and a data address in its markup). Every
// picture is decoded within the device's memory: a header's claim is read
// before anything is decoded, and nothing larger than any picture may be
// is ever made.
#include "../support/DeviceFuzz.h"
#include "../support/StoreFuzz.h"

#include "DeviceFonts.h"
#include "JButton.h"
#include "KXImageData.h"
#include "KXQtPictureReader.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageJson.h"
#include "StoreTextBox.h"
#include "Template.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz_store_pictures";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        DeviceFonts::use();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        new QApplication(argc, argv);
    }
}

bool storePictureFits(const QSize &size) {
    return KXImageData::isAllowedSize(size.width(), size.height());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    startApplication();
    resetStoreFuzzPage();
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const QString picture =
        QString::fromStdString(writeDeviceFuzzFile("/store/vq_book/picture.bin", bytes));

    // A page whose picture item names the file: the window decodes it into
    // the item's button.
    const std::string page = writeDeviceFuzzFile(
        "/store/page.json",
        "{\"001typelist\":\"image\",\"001#x#\":\"0\",\"001#y#\":\"0\",\"001#w#\":\"120\","
        "\"001#h#\":\"90\",\"001image-id\":\"picture.bin\"}");
    if (setStorePageFilePath(QString::fromStdString(page))) {
        Template window;
        for (int i = 0; i < window.widgetCount; ++i) {
            const auto *button = qobject_cast<JButton *>(window.itemWidgets[i]);
            if (button != nullptr) {
                deviceFuzzCheck(storePictureFits(button->pixmap(Qt::ReturnByValue).size()));
            }
        }
    }

    // A captioned button's background.
    {
        JButton button(nullptr);
        button.setAppearance(QFont(), QStringLiteral("#000000"), QStringLiteral("caption"),
                             picture);
        deviceFuzzCheck(storePictureFits(button.background.size()));
    }

    // A package member, by the format its name gives.
    const QByteArray member(reinterpret_cast<const char *>(data), static_cast<int>(size));
    for (const char *format : {"JPG", "PNG", "BMP", "GIF"}) {
        deviceFuzzCheck(storePictureFits(KXQtPictureReader::readData(member, format).size()));
    }

    // The long text's pictures: laid out, they are loaded.
    {
        StoreTextBox box;
        box.setHtml(QStringLiteral("<img src=\"%1\"><img src=\"data:image/png;base64,%2\">")
                        .arg(picture, QString::fromLatin1(member.toBase64())));
        box.document()->setTextWidth(500);
        box.document()->documentLayout()->documentSize();
    }
    return 0;
}
