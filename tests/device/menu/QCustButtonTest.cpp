/*
 * Checks the row button of the menus in two ways: the layout computed from a picture size together
 * with the global language, menu kind and screen status, and the pixels and clicks of a real row.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>

#include "MenuGlobals.h"
#include "MenuTestSupport.h"
#include "QCustButton.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

TEST(QCustButtonTest, LayoutFollowsLanguageMenuKindAndScreen) {
    MenuTestScope scope;
    const SystemStatusInfo saved = systemStatusInfo;
    // The picture's right edge normally lies at 142 and its middle at 33, so 40 by 40 gives left
    // 142 - 40 = 102 and top 33 - 20 = 13. For language 10 at status 5 the edge moves to 180,
    // which gives 140.
    struct Case {
        int lang, kind, status, pw, ph;
        int frame, left, top;
        // The caption runs from x 5 to one pixel past the picture's left. A picture 139 wide
        // leaves 5 to 4, a rectangle of zero width.
        QRect caption;
        int points;
    } cases[] = {
        {3, 0, 5, 40, 40, 150, 102, 13, QRect(QPoint(5, 6), QPoint(103, 60)), 18},
        {3, 0, 5, 0, 0, 150, 142, 33, QRect(QPoint(5, 6), QPoint(143, 60)), 18},
        {3, 1, 12, 139, 30, 150, 3, 18, QRect(QPoint(5, 6), QPoint(4, 60)), 18},
        {3, 1, 12, 40, 80, 150, 102, -7, QRect(QPoint(5, 6), QPoint(103, 60)), 18},
        {6, 15, 15, 40, 40, 188, 102, 13, QRect(QPoint(5, 6), QPoint(103, 60)), 18},
        {10, 15, 15, 40, 40, 188, 102, 13, QRect(QPoint(5, 6), QPoint(103, 60)), 14},
        {10, 0, 7, 40, 40, 188, 102, 13, QRect(QPoint(5, 6), QPoint(103, 60)), 18},
        {10, 0, 22, 40, 40, 188, 102, 13, QRect(QPoint(5, 6), QPoint(103, 60)), 18},
        {10, 0, 5, 40, 40, 188, 140, 13, QRect(QPoint(5, 6), QPoint(141, 60)), 18},
        {11, 1, 12, 40, 40, 150, 102, 13, QRect(QPoint(5, 6), QPoint(103, 60)), 18},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "lang " << c.lang << " kind " << c.kind << " status "
                                        << c.status << " picture " << c.pw << "x" << c.ph);
        systemStatusInfo.flag_lang = uint8_t(c.lang);
        MenuFlag = uint8_t(c.kind);
        // layoutFor is static and gets only the picture size, so the other inputs have to be in
        // the globals before the call.
        SystemCurStatusFlag = c.status;
        const QCustButton::Layout layout = QCustButton::layoutFor(QSize(c.pw, c.ph));
        EXPECT_EQ(layout.frameWidth, c.frame);
        EXPECT_EQ(layout.pictureLeft, c.left);
        // A picture taller than the row is not clamped: a height of 80 gives 33 - 40 = -7.
        EXPECT_EQ(layout.pictureTop, c.top);
        EXPECT_EQ(layout.captionRect, c.caption);
        EXPECT_EQ(layout.captionPoints, c.points);
    }
    systemStatusInfo = saved;
    SystemCurStatusFlag = 0;
}

TEST(QCustButtonTest, ARowShowsItsTopAndLeftLinesAndIgnoresThePointer) {
    MenuTestScope scope;
    MenuFlag = 1;
    QCustButton row;
    row.setGeometry(0, 0, 150, 67);
    row.setFlat(true);
    row.setFocusPolicy(Qt::NoFocus);
    QPixmap picture(20, 20);
    picture.fill(Qt::black);
    row.setPixmap(picture);
    row.setText(QStringLiteral("Volume Up"));
    EXPECT_EQ(row.caption(), QStringLiteral("Volume Up"));
    const QImage shown = row.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    auto dark = [&shown](int x, int y) { return qGray(shown.pixel(x, y)) < 128; };
    EXPECT_TRUE(dark(75, 0));
    EXPECT_TRUE(dark(0, 33));
    // Row 66 is the last of the 67, so this shows that no line is drawn along the bottom.
    EXPECT_FALSE(dark(75, 66));
    // The picture ends at 142, vertically centred.
    EXPECT_TRUE(dark(141, 33));
    EXPECT_FALSE(dark(145, 33));
    int clicks = 0;
    QObject::connect(&row, &QPushButton::clicked, [&clicks] { ++clicks; });
    // Both events lie inside the row, where an ordinary push button would answer this pair with
    // one click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&row, &press);
    QCoreApplication::sendEvent(&row, &release);
    EXPECT_EQ(clicks, 0);
}
