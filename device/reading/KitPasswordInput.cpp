#include "KitPasswordInput.h"

#include "EInputMethod.h"
#include "Host.h"
#include "InputMenu.h"
#include "MultiTapTable.h"

#include <QByteArray>
#include <QLineEdit>

#include <algorithm>

std::string askKitPassword() {
    auto *menu = new InputMenu(nullptr, Qt::WindowFlags());
    menu->line()->setEchoMode(QLineEdit::Password);
    menu->setGeometry(150, 749, 450, 37);
    // Document passwords start on the digits, as the page number does.
    InputMode = DigitsMode;
    menu->exec();
    delete menu;
    QByteArray utf8 = InputMenuText.toUtf8();
    std::string typed(utf8.constData(), std::size_t(utf8.size()));
    // Neither the shared text nor the conversion keeps the password.
    std::fill(utf8.begin(), utf8.end(), '\0');
    InputMenuText.fill(QChar(u'\0'));
    InputMenuText.clear();
    return typed;
}

void installKitPasswordInput() {
    KitPasswordPrompt = askKitPassword;
}
