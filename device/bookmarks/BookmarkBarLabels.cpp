#include "BookmarkBarLabels.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "BookmarkScreenStyle.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "FrameStorageEvents.h"
#include "MainWindow.h"
#include "NineRowList.h"
#include "ScreenOpeners.h"

BookmarkBarLabels BookmarkBarLabels::make(QWidget *screen, const QPalette &white, int listMode,
                                          const QString &confirmText, const QString &menuText) {
    BookmarkBarLabels bar;
    bar.battery = BookmarkScreenStyle::picture(screen, 10, 767, 44, 18,
                                               BookmarkScreenStyle::batteryPicture());
    bar.battery->setPalette(white);
    bar.back =
        BookmarkScreenStyle::picture(screen, 554, 746, 44, 44, BookmarkScreenStyle::backPicture());
    bar.refresh = BookmarkScreenStyle::picture(screen, 554, 10, 44, 44,
                                               QStringLiteral(":/image/refresh.png"));
    static const char *const modeIcons[3] = {
        ":/image/white_bookmarks.png", ":/image/white_artist1.png", ":/image/white_serial.png"};
    bar.modeIcon = BookmarkScreenStyle::picture(
        screen, 12, 16, 44, 44,
        listMode >= 0 && listMode <= 2 ? QString::fromLatin1(modeIcons[listMode]) : QString());
    bar.modeIcon->setPalette(white);
    bar.sdMark =
        BookmarkScreenStyle::picture(screen, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    bar.sdMark->setVisible(SdCardnotPluginFlag.load() == 0);
    bar.confirm = BookmarkScreenStyle::text(screen, 453, 20, 102, 30, 16);
    bar.confirm->setText(confirmText);
    bar.confirm->setPalette(white);
    bar.confirm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar.confirm->hide();
    bar.done =
        BookmarkScreenStyle::picture(screen, 554, 18, 44, 44, QStringLiteral(":/image/done.png"));
    bar.done->hide();
    bar.page = BookmarkScreenStyle::text(screen, 65, 765, 200, 20, 18);
    if (BottomBar == 1) {
        bar.page->setPalette(white);
    }
    bar.music = BookmarkScreenStyle::picture(screen, 400, 13, 40, 40,
                                             QStringLiteral(":/image/white_music.png"));
    bar.music->setVisible(playing == 1);
    if (listMode == 0) {
        bar.menuIcon = BookmarkScreenStyle::picture(screen, 547, 85, 40, 40,
                                                    QStringLiteral(":/image/menu_image.png"));
        bar.menuIcon->setPalette(white);
        bar.menuText = BookmarkScreenStyle::text(screen, 490, 90, 60, 20, 18);
        bar.menuText->setText(menuText);
    }
    return bar;
}

BookmarkBarLabels BookmarkBarLabels::of(QLabel *battery, QLabel *refresh, QLabel *confirm,
                                        QLabel *done, QLabel *music) {
    BookmarkBarLabels bar;
    bar.battery = battery;
    bar.refresh = refresh;
    bar.confirm = confirm;
    bar.done = done;
    bar.music = music;
    return bar;
}

void BookmarkBarLabels::refreshMarks() const {
    UiFreshMode = 2;
    battery->setPixmap(QPixmap(BookmarkScreenStyle::batteryPicture()));
    if (playing == 0 && !music->isHidden()) {
        music->hide();
    } else if (playing == 1 && music->isHidden()) {
        music->show();
    }
}

void BookmarkBarLabels::showSelection(bool selecting) const {
    NineRowList::showMarkingBar({confirm, done, refresh, music}, selecting, playing == 1);
}

void BookmarkBarLabels::paintBars(QWidget *screen, const QVector<int> &lines) {
    QPainter painter(screen);
    const int x = lineLeft();
    NineRowList::paintBars(painter, BottomBar == 1, -1);
    if (x < 0) {
        return;
    }
    for (int y : lines) {
        painter.drawLine(x, y, 599, y);
    }
}

int BookmarkBarLabels::lineLeft() {
    return BOOKSTACK == 0 ? 65 : (BOOKSTACK == 1 ? 20 : -1);
}
