/*
 * Shows the dictionary search screen and runs one search after another. A search opens the input
 * menu, which leaves the typed word in the global InputMenuText; a short timer then lets a loading
 * dialog appear before the look-up fills the result label. The constructor starts the first search
 * itself, and later ones come from the key handler. UiFreshMode, UiNeedDelayFresh and
 * SlotpressBusy are globals set around these steps together with the main timer.
 */
#include "Dictionary.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "DictLei.h"
#include "EinkGlobals.h"
#include "InputMenu.h"
#include "MainTimer.h"
#include "MessageDialog.h"

namespace {

// A size of 0 leaves the font alone, as for the icon labels. The parent owns the label and deletes
// it.
QLabel *dictionaryScreenLabel(QWidget *parent, int x, int y, int w, int h, int points) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    if (points > 0) {
        label->setFont(QFont(QStringLiteral("msyh"), points, QFont::Normal));
    }
    return label;
}

} // namespace

Dictionary::Hooks &Dictionary::hooks() {
    // One static object serves every instance, so hooks can be set before a screen is constructed,
    // which matters because the constructor already runs a search.
    static Hooks hooks;
    return hooks;
}

Dictionary::Dictionary(QWidget *parent, Qt::WindowFlags flags, const QString &folder)
    : QDialog(parent, flags) {
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(450, 536);
    UiFreshMode = 2;
    QPalette screen = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        screen.setColor(group, QPalette::Window, Qt::white);
        screen.setColor(group, QPalette::WindowText, Qt::black);
        screen.setColor(group, QPalette::Button, Qt::white);
        screen.setColor(group, QPalette::ButtonText, Qt::black);
        // White text is for the labels in the black band that paintEvent draws along the top.
        whitePalette.setColor(group, QPalette::WindowText, Qt::white);
    }
    setPalette(screen);
    delayTimer_.setSingleShot(true);
    delayTimer_.setInterval(kDelayMs);
    connect(&delayTimer_, &QTimer::timeout, this, &Dictionary::delayUpdate_slot);
    // The labels, the front end and the timer must be ready before the search, which uses them.
    // Without a runInput hook, the constructor does not return until the input menu has closed.
    DictionaryLabelInit(folder);
    DictionaryNewSearch();
}

Dictionary::~Dictionary() {
    delete frontEnd;
}

void Dictionary::DictionaryLabelInit(const QString &folder) {
    searchLabel = dictionaryScreenLabel(this, 15, 79, 300, 40, 18);
    searchLabel->setAlignment(Qt::AlignLeft);
    searchLabel->setWordWrap(true);
    searchLabel->setText(tr("Search: "));
    // The translated prompt is kept so that each search rebuilds the line from it instead of
    // adding to the previous word.
    searchPrefix = searchLabel->text();
    newSearchLabel = dictionaryScreenLabel(this, 330, 79, 120, 40, 16);
    newSearchLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    newSearchLabel->setText(tr("New Search"));
    backLabel = dictionaryScreenLabel(this, 350, 12, 50, 40, 16);
    backLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    backLabel->setPalette(whitePalette);
    backLabel->setText(tr("Back"));
    backIconLabel = dictionaryScreenLabel(this, 400, 16, 27, 30, 0);
    backIconLabel->setPalette(whitePalette);
    backIconLabel->setPixmap(QPixmap(QStringLiteral(":/image/back.png")));
    titleLabel = dictionaryScreenLabel(this, 68, 15, 200, 36, 24);
    titleLabel->setPalette(whitePalette);
    titleLabel->setText(tr("Search Dictionary"));
    searchIconLabel = dictionaryScreenLabel(this, 12, 16, 44, 44, 0);
    searchIconLabel->setPalette(whitePalette);
    searchIconLabel->setPixmap(QPixmap(QStringLiteral(":/image/white_search.png")));
    resultLabel = dictionaryScreenLabel(this, 35, 268, 380, 40, 16);
    resultLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    resultLabel->setWordWrap(false);
    frontEnd = folder.isEmpty() ? new DictLei(nullptr) : new DictLei(folder, nullptr);
}

void Dictionary::DictionaryNewSearch() {
    // Clearing the old word means that leaving the menu without typing counts as no input, not as
    // a repeat of the last search.
    InputMenuText.clear();
    UiFreshMode = 0;
    InputMenu *input = new InputMenu(nullptr);
    input->setGeometry(150, 749, 450, 37);
    UiNeedDelayFresh = 1;
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
    if (hooks().runInput) {
        hooks().runInput(input);
    } else {
        input->exec();
    }
    if (hooks().sdCardRemoved && hooks().sdCardRemoved()) {
        // The card handling has taken the device back to the home screen.
        if (hooks().stoppedBySdCard) {
            hooks().stoppedBySdCard();
        }
        // On this path the menu is deleted later by the event loop and no look-up is started.
        input->deleteLater();
        return;
    }
    input->close();
    delete input;
    DictionaryDelayShow();
}

void Dictionary::DictionaryDelayShow() {
    // With nothing typed, neither the dialog nor the timer starts, and the search line keeps its
    // earlier text.
    if (InputMenuText.isEmpty()) {
        resultLabel->setText(tr("No Find"));
        return;
    }
    loadingDialog = new MessageDialog(this, 6);
    loadingDialog->show();
    // The look-up runs on the interface thread and would block painting. Waiting for the timer
    // returns control to the event loop, so the dialog can be drawn first.
    delayTimer_.start();
}

QString Dictionary::resultLineText(const QString &entry) {
    // 126 characters pass unchanged; 127 or more are cut to 120 plus six dots, so the result never
    // exceeds 126.
    if (entry.size() < 127) {
        return entry;
    }
    return entry.left(120) + QStringLiteral("......");
}

void Dictionary::delayUpdate_slot() {
    delayTimer_.stop();
    searchLabel->setText(searchPrefix + InputMenuText);
    currentWord = InputMenuText;
    // The entry the front end gives for the word; the word itself when no
    // dictionary has it.
    destStr = frontEnd->lookupWord(currentWord);
    resultFound = destStr.isEmpty() ? 0 : 1;
    // Without an entry the whole search line is repeated, prompt included, such as \"Search:
    // cat\".
    resultLabel->setText(resultFound != 0 ? resultLineText(destStr) : searchLabel->text());
    if (loadingDialog != nullptr) {
        loadingDialog->close();
        delete loadingDialog;
        loadingDialog = nullptr;
    }
}

// The main timer is stopped while a key is handled, so every branch has to start it again and
// clear SlotpressBusy; a new branch must do the same. The QDialog handler is not called, so its
// own Escape and Enter handling does not apply.
void Dictionary::keyPressEvent(QKeyEvent *event) {
    SlotpressBusy = 1;
    MainTimer::stopMainTimer();
    UiFreshMode = 2;
    switch (event->key()) {
    case 4:
        close();
        UiFreshMode = 0;
        SlotpressBusy = 0;
        UiNeedDelayFresh = 1;
        MainTimer::startMainTimer();
        break;
    case 10:
        UiFreshMode = 0;
        repaint();
        SlotpressBusy = 0;
        MainTimer::startMainTimer();
        break;
    case 12:
        // Returns only after the input menu has closed, so the flags below are set after the
        // menu's own use of them.
        DictionaryNewSearch();
        SlotpressBusy = 0;
        UiNeedDelayFresh = 1;
        MainTimer::startMainTimer();
        break;
    default:
        SlotpressBusy = 0;
        UiNeedDelayFresh = 1;
        MainTimer::startMainTimer();
        break;
    }
}

void Dictionary::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The band must cover the title, back and search icon labels, whose text is white. Child
    // labels are painted after their parent and so appear on top of it.
    painter.fillRect(0, 0, 450, 64, Qt::black);
    painter.drawLine(0, 134, 450, 134);
    painter.drawLine(30, 335, 390, 335);
    painter.drawRect(0, 0, 450, 536);
}
