#include "HostilePictures.h"
#include "JButton.h"
#include "StorePackageGlobals.h"
#include "StorePageGlobals.h"
#include "StoreTextBox.h"
#include "Template.h"
#include "TemplateTestFixture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace {

class TemplateImageTest : public TemplateTestFixture {
protected:
    void SetUp() override {
        TemplateTestFixture::SetUp();
        savedFolder = StorePageFolder;
        StorePageFolder = dir.path() + QStringLiteral("/store/vq_book/");
        QDir().mkpath(StorePageFolder);
    }
    void TearDown() override {
        StorePageFolder = savedFolder;
        TemplateTestFixture::TearDown();
    }
    // Every file below the test folder but the page and its ".actual".
    QStringList files() const {
        QStringList out;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(dir.path().size());
            if (!path.startsWith(QLatin1String("/page.")))
                out << path;
        }
        out.sort();
        return out;
    }

    QString savedFolder;
};

// A 20 x 10 PNG as base64 text wrapped in CR LF lines of 72.
QByteArray templateImageBase64() {
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray text = png.toBase64();
    QByteArray wrapped;
    for (int i = 0; i < text.size(); i += 72)
        wrapped += text.mid(i, 72) + "\\r\\n";
    return wrapped;
}

} // namespace

TEST_F(TemplateImageTest, PagePicturesAreDecodedIntoTheStoreCacheOnly) {
    writePage("{'001typelist':'image','001#x#':'10','001#y#':'20','001#w#':'20','001#h#':'10',"
              "'001keybroad':'0301','001image-id':'../../x','001imagecontent':'" +
              templateImageBase64() +
              "',"
              "'002typelist':'image','002#w#':'20','002#h#':'10','002image-id':'/tmp/y',"
              "'002imagecontent':'@@@@ not base64 ===',"
              "'003typelist':'submit','003#w#':'30','003#h#':'30','003link':'form?submit=1','"
              "003value':'go'}");
    Template window;
    ASSERT_EQ(window.widgetCount, 4);
    // The strip under a picture with an id, then the picture itself.
    EXPECT_EQ(window.imageFocusIds.value(QStringLiteral("0301"), -1), 0);
    EXPECT_EQ(window.itemWidgets[0]->geometry(), QRect(10, 30, 20, 3));
    auto *picture = qobject_cast<JButton *>(window.itemWidgets[1]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(10, 20, 20, 10));
    EXPECT_EQ(picture->pixmap(Qt::ReturnByValue).size(), QSize(20, 10));
    auto *broken = qobject_cast<JButton *>(window.itemWidgets[2]);
    EXPECT_TRUE(broken->pixmap(Qt::ReturnByValue).isNull());
    // The submit button keeps the link itself; its item has none left.
    auto *submit = qobject_cast<JButton *>(window.itemWidgets[3]);
    EXPECT_EQ(submit->link, QStringLiteral("form?submit=1"));
    EXPECT_EQ(window.itemValue, QStringLiteral("go"));
    EXPECT_EQ(files().join(QLatin1Char(';')).toStdString(),
              (QStringList{QStringLiteral("/store/vq_book/cache/showcatalog.txt"),
                           QStringLiteral("/store/vq_book/cache/showcatalog0"),
                           QStringLiteral("/store/vq_book/cache/showcatalog2")})
                  .join(QLatin1Char(';'))
                  .toStdString());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/y")));
}

TEST_F(TemplateImageTest, NamedPicturesComeFromThePackageFolderOrTheResources) {
    const struct {
        int online;
        const char *name;
        const char *image;
    } cases[] = {{0, "cover.png", "/store/vq_book/cover.png"},
                 {0, "", "/store/vq_book/showcatalog.bmp"},
                 {1, "a.png", ":/resource/image/a.png"},
                 {2, "a.png", "a.png"}};
    for (const auto &c : cases) {
        StoreOnlineFlag = c.online;
        const QString expected = QString::fromLatin1(c.image);
        EXPECT_EQ(Template::storeImageName(QString::fromLatin1(c.name)),
                  expected.startsWith(QLatin1String("/store")) ? dir.path() + expected : expected)
            << c.name;
    }
    StoreOnlineFlag = 0;
}

// Pictures of a few hundred bytes whose headers claim 20,000 to 30,000
// pixels a side, and a true picture larger than the device decodes, are not
// shown: their buttons stay empty, beside a small picture that shows. No
// decoder is given a chance to allocate what they claim.
TEST_F(TemplateImageTest, PagePicturesAboveTheDevicesMemoryAreNotShown) {
    const QByteArray pictures[] = {hostile::jpeg(QSize(30000, 30000)),
                                   hostile::jpeg(QSize(30000, 30000), true),
                                   hostile::png(QSize(20000, 20000)),
                                   hostile::gif(QSize(30000, 30000)),
                                   hostile::written(hostile::grey(QSize(2500, 2000)), "png"),
                                   hostile::written(hostile::grey(QSize(20, 10)), "jpeg")};
    QByteArray page = "{";
    int n = 1;
    for (const QByteArray &picture : pictures) {
        const QByteArray item = QByteArray::number(n++).rightJustified(3, '0');
        page += "'" + item + "typelist':'image','" + item + "#w#':'20','" + item + "#h#':'10','" +
                item + "imagecontent':'" + picture.toBase64() + "',";
    }
    page.chop(1);
    writePage(page + "}");
    Template window;
    ASSERT_EQ(window.widgetCount, 6);
    for (int i = 0; i < 5; ++i) {
        auto *button = qobject_cast<JButton *>(window.itemWidgets[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->pixmap(Qt::ReturnByValue).isNull()) << i;
    }
    EXPECT_EQ(qobject_cast<JButton *>(window.itemWidgets[5])->pixmap(Qt::ReturnByValue).size(),
              QSize(20, 10));
}

// The pictures of a package's long text are decoded through the same
// check: a claim is answered with a white point, never handed to the text
// document, which would decode it at its size; a small picture is itself,
// from a file or a data address.
TEST_F(TemplateImageTest, LongTextPicturesAreCheckedBeforeDecoding) {
    const QString claim = dir.path() + QStringLiteral("/claim.jpg");
    const QString small = dir.path() + QStringLiteral("/small.png");
    {
        QFile file(claim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hostile::jpeg(QSize(30000, 30000)));
    }
    ASSERT_TRUE(hostile::grey(QSize(20, 10)).save(small, "PNG"));
    const QByteArray smallData =
        "data:image/png;base64," + hostile::written(hostile::grey(QSize(20, 10)), "png").toBase64();
    const QByteArray claimData =
        "data:image/png;base64," + hostile::png(QSize(20000, 20000)).toBase64();
    const struct {
        QUrl url;
        QSize size;
    } cases[] = {{QUrl(claim), QSize(1, 1)},
                 {QUrl::fromLocalFile(claim), QSize(1, 1)},
                 {QUrl(QString::fromLatin1(claimData)), QSize(1, 1)},
                 {QUrl(small), QSize(20, 10)},
                 {QUrl::fromLocalFile(small), QSize(20, 10)},
                 {QUrl(QString::fromLatin1(smallData)), QSize(20, 10)}};
    for (const auto &c : cases) {
        StoreTextBox box;
        const QVariant picture = box.document()->resource(QTextDocument::ImageResource, c.url);
        ASSERT_EQ(picture.userType(), QMetaType::QImage) << c.url.toString().left(60).toStdString();
        EXPECT_EQ(picture.value<QImage>().size(), c.size)
            << c.url.toString().left(60).toStdString();
    }
    // Laid out in the box, a claim takes the place of a point.
    StoreTextBox box;
    box.setHtml(QStringLiteral("<img src=\"%1\">").arg(claim));
    box.document()->setTextWidth(300);
    EXPECT_LT(box.document()->size().height(), 100);
}
