/*
 * Runs one line of text input on top of the input method. The constructor installs it,
 * setVisible() shows and hides it with the dialog, and key 11 or, after a cancel, the destructor
 * removes it. The result passes to the caller through InputMenuText.
 */
#include "InputMenu.h"

#include "DeviceFont.h"
#include "DialogSettings.h"
#include "EImFrame.h"
#include "EInputMethod.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

QString InputMenuText;

namespace {
const int inputMenuDoneKey = 11;
}

InputMenu::InputMenu(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    lineEdit = new QLineEdit(this);
    lineEdit->setFont(deviceFont(DefaultFontFamily, 18));
    lineEdit->setFrame(false);
    lineEdit->setGeometry(15, 3, 341, 30);
    lineEdit->setFocus();
    // Has to come before the connections, which use pim.
    installInputMethod();
    connect(lineEdit, &QLineEdit::textChanged, EInputMethod::pim->imFrame(),
            &EImFrame::editTextChanged_slot);
    // The signal comes from inside the key filter, so the dialog is just hidden here; the input
    // method lives on until it is removed.
    connect(EInputMethod::pim, &EInputMethod::inputExit_signal, this, &QDialog::reject);
    InputMenuText = QString();
}

InputMenu::~InputMenu() {
    if (EInputMethod::pim != nullptr) {
        removeInputMethod();
    }
}

void InputMenu::setText(const QString &text) {
    lineEdit->setText(text);
    QTimer::singleShot(100, this, &InputMenu::deleteSelect);
}

QString InputMenu::text() const {
    return lineEdit->text();
}

void InputMenu::deleteSelect() {
    lineEdit->deselect();
}

void InputMenu::setVisible(bool visible) {
    QDialog::setVisible(visible);
    EInputMethod *im = EInputMethod::pim;
    if (im == nullptr) {
        return;
    }
    if (visible && !im->isVisible()) {
        im->showIm();
    } else if (!visible && im->isVisible()) {
        im->hideIm();
    }
}

void InputMenu::keyPressEvent(QKeyEvent *event) {
    if (event->key() != inputMenuDoneKey) {
        // Ignoring the other keys keeps QDialog's own Escape and Enter handling out.
        event->ignore();
        return;
    }
    if (!lineEdit->text().isEmpty()) {
        InputMenuText = lineEdit->text();
    }
    // Removed before accept(), whose setVisible(false) then finds pim null and returns early.
    removeInputMethod();
    accept();
}

void InputMenu::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawPixmap(0, 0,
                 QPixmap(BottomBar == 1 ? QStringLiteral(":/image/im_search_b.png")
                                        : QStringLiteral(":/image/im_search.png")));
}
