/*
 * Draws one strip in two forms, with menuKind choosing both the background picture and whether
 * item texts are accepted. The ten labels are made once and then reused, hidden for the mode menu
 * and filled for candidates.
 */
#include "ECandidateMenu.h"

#include "DeviceFont.h"
#include "EImFrame.h"
#include "ImPause.h"

#include <QPainter>
#include <QPixmap>

ECandidateMenu::ECandidateMenu(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    setupImWindow(this);
    // The reference is needed to store each new label in the array, which has no initial values.
    for (QLabel *&label : labels) {
        label = new QLabel(this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        label->setFont(deviceFont(DefaultFontFamily, 18));
        label->hide();
    }
    setGeometry(453, 0, 70, 465);
}

void ECandidateMenu::resetMenu() {
    menuKind = ModeMenu;
    for (QLabel *label : labels) {
        label->clear();
        label->hide();
    }
    imPause(50);
    resize(70, 465);
}

void ECandidateMenu::setCandidateList(QStringList &list) {
    resize(70, 668);
    menuKind = CandidateList;
    labels[0]->setGeometry(4, 4, 68, 60);
    labels[0]->show();
    // A short list clears the unused slots, so no candidate from an earlier list remains.
    for (int k = 1; k <= 9; ++k) {
        if (k <= list.size()) {
            labels[k]->setText(list.at(k - 1));
        } else {
            labels[k]->clear();
        }
    }
    for (int k = 1; k <= 8; ++k) {
        // Slot 1 starts at y 65 and slot 8 at 541, ending at 607 within the height of 668.
        labels[k]->setGeometry(4, 68 * k - 3, 68, 66);
        labels[k]->show();
    }
    labels[9]->setGeometry(24, 637, 20, 10);
    // The picture replaces any ninth candidate the loop put in this label.
    labels[9]->setPixmap(QPixmap(QStringLiteral(":/image/im_down.png")));
}

void ECandidateMenu::setItemText(int k, const QString &text) {
    if (menuKind == CandidateList && k >= 0 && k < 10) {
        labels[k]->setText(text);
    }
}

void ECandidateMenu::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawPixmap(0, 0,
                 QPixmap(menuKind == CandidateList ? QStringLiteral(":/image/im_candiMenu.png")
                                                   : QStringLiteral(":/image/im_modeMenu.png")));
}
