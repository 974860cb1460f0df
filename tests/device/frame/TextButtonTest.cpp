/*
 * Sends a TextButton hand-built mouse events to see which of them emit its signal, then reads its
 * palette to see how a background picture that fails to load, and one that loads, end up in the
 * window brush.
 */
#include "TextButton.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

// A parent that counts the mouse moves that reach it.
class TextButtonTestParent : public QWidget {
public:
    int moves = 0;

protected:
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
};

void textButtonTestSend(QWidget *w, QEvent::Type type) {
    // The held left button matters for moves: Qt drops a move with no button down when the widget
    // does not track the mouse.
    QMouseEvent event(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

TEST(TextButtonTest, OnlyTheReleaseEmitsAndMovesStopAtTheButton) {
    TextButtonTestParent parent;
    // The parent owns the button and deletes it.
    auto *button = new TextButton(&parent, false, QStringLiteral(":/no/such.png"));
    EXPECT_EQ(button->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_FALSE(button->autoFillBackground()) << "the parent shows through";
    int released = 0;
    QObject::connect(button, &TextButton::release_signal, [&released] { ++released; });
    textButtonTestSend(button, QEvent::MouseButtonPress);
    EXPECT_EQ(released, 0);
    textButtonTestSend(button, QEvent::MouseMove);
    EXPECT_EQ(released, 0);
    // Qt hands an ignored mouse event on to the parent widget, so zero here means the button
    // accepted the move.
    EXPECT_EQ(parent.moves, 0);
    textButtonTestSend(button, QEvent::MouseButtonRelease);
    EXPECT_EQ(released, 1);
}

TEST(TextButtonTest, ABackgroundThatDoesNotLoadLeavesAnEmptyPictureBrush) {
    QWidget parent;
    TextButton button(&parent, true, QStringLiteral("/no/such/picture.png"));
    EXPECT_TRUE(button.autoFillBackground());
    const QBrush brush = button.palette().brush(QPalette::Inactive, QPalette::Window);
    EXPECT_TRUE(brush.texture().isNull());

    // Unequal sides, so a swapped or rescaled picture would fail the size check.
    QImage picture(4, 2, QImage::Format_Grayscale8);
    picture.fill(77);
    const QString path = QString::fromStdString(ScratchFolder::make("textbutton")) + "/tile.png";
    ASSERT_TRUE(picture.save(path));
    button.setBackgroundImage(path);
    EXPECT_EQ(button.palette().brush(QPalette::Active, QPalette::Window).texture().size(),
              QSize(4, 2));
}
