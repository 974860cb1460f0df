#include "JButton.h"
#include "ImageBoxLabel.h"
#include "StorePackageGlobals.h"
#include "StoreTestServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTemporaryDir>

namespace {

QImage jButtonTestGrab(QWidget &widget) {
    return widget.grab().toImage();
}

bool jButtonTestBlack(const QImage &image, int x, int y) {
    return qGray(image.pixel(x, y)) < 64;
}

} // namespace

// Black or not at named points of a 60 x 20 button, for each decoration.
TEST(JButtonTest, DrawsItsDecorationsAtTheirPixels) {
    storeTestApplication();
    struct Point {
        int x;
        int y;
        bool black;
    };
    const struct {
        const char *name;
        const char *type;
        bool focused, underlined, boxed, boxBottom, inverted;
        std::vector<Point> points;
    } cases[] = {
        {"focused input: caret at x 2",
         "input",
         true,
         false,
         false,
         false,
         false,
         {{2, 2, true},
          {2, 17, true},
          {2, 18, false},
          {3, 10, false},
          {1, 10, false},
          {30, 10, false}}},
        {"focused rect: three-pixel frame",
         "rect",
         true,
         false,
         false,
         false,
         false,
         {{30, 0, true},
          {30, 2, true},
          {30, 3, false},
          {0, 10, true},
          {57, 10, true},
          {59, 10, true},
          {30, 19, true},
          {30, 17, true},
          {30, 16, false},
          {30, 10, false}}},
        {"focused text: nothing",
         "text",
         true,
         false,
         false,
         false,
         false,
         {{2, 10, false}, {30, 0, false}, {30, 19, false}}},
        {"unfocused underline: dashed last row",
         "text",
         false,
         true,
         false,
         false,
         false,
         {{0, 19, true}, {30, 18, false}}},
        {"focused underline: bar three high",
         "input",
         true,
         true,
         false,
         false,
         false,
         {{5, 19, true}, {55, 17, true}, {30, 16, false}, {2, 10, false}}},
        {"boxed without bottom",
         "menu",
         false,
         false,
         true,
         false,
         false,
         {{30, 0, true}, {0, 10, true}, {58, 10, true}, {30, 18, false}, {30, 10, false}}},
        {"boxed with bottom",
         "menu",
         false,
         false,
         true,
         true,
         false,
         {{30, 18, true}, {30, 10, false}}},
        {"bottom without box: nothing",
         "menu",
         false,
         false,
         false,
         true,
         false,
         {{30, 18, false}, {30, 0, false}}},
        {"inverted: black all over",
         "text",
         false,
         false,
         false,
         false,
         true,
         {{0, 0, true}, {59, 19, true}, {30, 10, true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget parent;
        parent.resize(100, 100);
        JButton button(&parent);
        button.setAutoFillBackground(true);
        QPalette palette = button.palette();
        palette.setColor(QPalette::Window, Qt::white);
        button.setPalette(palette);
        button.setGeometry(0, 0, 60, 20);
        button.type = QString::fromLatin1(c.type);
        button.focused = c.focused;
        button.underlined = c.underlined;
        button.boxed = c.boxed;
        button.boxBottom = c.boxBottom;
        button.inverted = c.inverted;
        const QImage image = jButtonTestGrab(button);
        for (const Point &p : c.points)
            EXPECT_EQ(jButtonTestBlack(image, p.x, p.y), p.black) << p.x << "," << p.y;
    }
}

TEST(JButtonTest, CaptionOnlyOverABackgroundAndPressEmits) {
    storeTestApplication();
    QTemporaryDir dir;
    const QString picturePath = dir.filePath(QStringLiteral("back.png"));
    QImage picture(60, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(picturePath));

    QWidget parent;
    JButton button(&parent);
    button.setGeometry(0, 0, 60, 20);
    QFont font;
    font.setPixelSize(16);
    button.setAppearance(font, QStringLiteral("#000000"), QStringLiteral("WWW"),
                         dir.filePath(QStringLiteral("no.png")));
    EXPECT_TRUE(button.background.isNull());
    const QImage bare = jButtonTestGrab(button);
    int darkBare = 0;
    for (int x = 0; x < 60; ++x)
        darkBare += jButtonTestBlack(bare, x, 10) ? 1 : 0;
    EXPECT_EQ(darkBare, 0);
    EXPECT_EQ(button.palette().color(QPalette::Active, QPalette::Window), QColor(Qt::white));

    button.setAppearance(font, QStringLiteral("red"), QStringLiteral("WWW"), picturePath);
    EXPECT_FALSE(button.background.isNull());
    EXPECT_EQ(button.palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::red));
    const QImage captioned = jButtonTestGrab(button);
    int dark = 0;
    for (int x = 0; x < 60; ++x)
        dark += captioned.pixel(x, 10) != QColor(Qt::white).rgb() ? 1 : 0;
    EXPECT_GT(dark, 0);

    int presses = 0;
    QObject::connect(&button, &JButton::release_signal, [&presses] { ++presses; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &press);
    EXPECT_EQ(presses, 1);
}

TEST(JButtonTest, FocusFrameDrawsOnlyOverAPackageAndFollowsItsRect) {
    storeTestApplication();
    const int savedFlag = StoreOnlineFlag;
    QWidget parent;
    parent.resize(200, 200);
    ImageBoxLabel frame(&parent, 10, 10, 40, 30);
    StoreOnlineFlag = 1;
    QImage image = jButtonTestGrab(frame);
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_FALSE(jButtonTestBlack(image, 1, 1));

    StoreOnlineFlag = 0;
    frame.setRect(20, 30, 50, 40);
    EXPECT_EQ(frame.geometry(), QRect(20, 30, 50, 40));
    EXPECT_EQ(frame.x + frame.y + frame.width + frame.height, 140);
    image = jButtonTestGrab(frame);
    EXPECT_TRUE(jButtonTestBlack(image, 25, 0));
    EXPECT_TRUE(jButtonTestBlack(image, 0, 20));
    EXPECT_TRUE(jButtonTestBlack(image, 46, 20));
    EXPECT_TRUE(jButtonTestBlack(image, 48, 20));
    EXPECT_FALSE(jButtonTestBlack(image, 49, 20));
    EXPECT_TRUE(jButtonTestBlack(image, 25, 38));
    EXPECT_FALSE(jButtonTestBlack(image, 25, 39));
    EXPECT_FALSE(jButtonTestBlack(image, 25, 20));
    StoreOnlineFlag = savedFlag;
}
