// The menu levels, the row keys' menu actions, the dictionary panel and the
// bookmarks of the reading window. Until the menus are built the keys here
// only end with the handle step and the pictures are placed as their level
// wants.

#include <QLabel>
#include <QPixmap>

#include "EinkGlobals.h"
#include "KXQtApplicationWindow.h"
#include "Pdf_Djvu_View.h"

void KXQtApplicationWindow::showMenuLevel(int level) {
    if (menuLabel == nullptr || level < 0 || level >= MenuLevelCount) {
        return;
    }
    const bool side = level == 1 || (level >= 4 && level <= 17) || (level >= 22 && level <= 24);
    if (side) {
        menuLabel->resize(150, 800);
        menuLabel->move(450, 0);
    } else {
        menuLabel->resize(20, 800);
        menuLabel->move(580, 0);
    }
    QString picture = menuImageTable[level];
    if (level == 0 && HasForwardPage != 1) {
        picture = menuImageTable[21];
    }
    if (picture.startsWith(QLatin1Char('/'))) {
        picture.prepend(QStringLiteral(":/image/English_Uk"));
    }
    menuLabel->setPixmap(QPixmap(picture));
}

void KXQtApplicationWindow::handleKey2() {
    handleStep();
}

void KXQtApplicationWindow::handleKey3() {
    handleStep();
}

void KXQtApplicationWindow::handleKey4() {
    handleStep();
}

void KXQtApplicationWindow::handleKey5() {
    handleStep();
}

void KXQtApplicationWindow::handleKey6() {
    handleStep();
}

void KXQtApplicationWindow::handleKey7() {
    handleStep();
}

void KXQtApplicationWindow::handleKey8() {
    handleStep();
}

void KXQtApplicationWindow::handleKey9() {
    handleStep();
}

void KXQtApplicationWindow::handleKey12() {
    handleStep();
}

void KXQtApplicationWindow::handleKey13() {
    handleStep();
}

void KXQtApplicationWindow::handleMenuKey() {
    handleStep();
}

void KXQtApplicationWindow::closeDictionaryPanel() {
    UiFreshMode = 0;
    EnginePaintRequest = 1;
    DictPanelAtTop = 0;
    if (dictPanel != nullptr) {
        dictPanel->move(0, 666);
        dictPanel->hide();
    }
    if (dictText != nullptr) {
        dictText->move(60, 680);
        dictText->hide();
    }
    DecodeMenuLevel = 0;
    showMenuLevel(0);
}

void KXQtApplicationWindow::resetInfoOverlay() {
    BookInfoDisplayFlag = 0;
}

void KXQtApplicationWindow::compareReadingSettings() {
    ZoomMenuExitFlag = 0;
}

void KXQtApplicationWindow::addBookMark() {}

void KXQtApplicationWindow::reloadBookMarks() {}

bool KXQtApplicationWindow::isCurrentPageBookmarked() {
    if (OpenEbookType != 0) {
        return ::isCurrentPageBookmarked(pageView);
    }
    return false;
}

void KXQtApplicationWindow::releaseDictionary() {
    dictionary = nullptr;
}

void KXQtApplicationWindow::DelayDispDiction_slot() {}

void KXQtApplicationWindow::DelayDispDiction1_slot() {}
