/*
 * Turns key presses into text for the object that has the focus. eventFilter() hands the window's
 * key events to filter(), which branches on imState (0 typing, 1 choosing a mode, 2 choosing a
 * candidate) and on InputMode. Latin, Cyrillic and symbol presses cycle a character in preedit
 * until commitTimer or another key commits it. In pinyin mode the settled letter goes to PinYinIM
 * through sendKey, and the answer comes back to dspCandidata() within the same call.
 * installInputMethod() and removeInputMethod() manage the single instance in pim.
 */
#include "EInputMethod.h"

#include "ECandidateMenu.h"
#include "EImFrame.h"
#include "EinkGlobals.h"
#include "ImPause.h"
#include "MainTimer.h"
#include "MultiTapTable.h"
#include "PinYinIM.h"
#include "ScreenStatus.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

int InputMode = LowerLatinMode;
bool ImLineEmpty = true;
EInputMethod *EInputMethod::pim = nullptr;

namespace {

EInputMethod *currentInputMethod = nullptr;

const int imCommitMs = 950;
const int imMenuKeyIndex = 0;
const int imNinthKeyIndex = 9;
// Has to equal the code at index 9 of the key table: multiTap() compares it with lastKey, which
// filter() takes from the event, to recognise a repeated press.
const int imNinthKeyCode = 13;
const int imDeleteKeyIndex = 10;
const int imDoneKeyIndex = 11;
const int imMaxPinyinLetters = 6;

// Only the input bar changes while typing.
void imRefreshInputBar() {
    UiFreshMode = 1;
    UiFreshRect = {150, 749, 450, 37};
}

void imSendToFocus(QEvent *event) {
    if (QObject *target = QGuiApplication::focusObject()) {
        QCoreApplication::sendEvent(target, event);
    }
}

// The event carries no preedit text, so a commit also takes the pending character off the line.
void imCommitString(const QString &text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    imSendToFocus(&event);
}

void imPreeditString(const QString &text) {
    QList<QInputMethodEvent::Attribute> attributes;
    attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, text.size(), 1,
                                               QVariant());
    QInputMethodEvent event(text, attributes);
    imSendToFocus(&event);
}

// Goes straight to the focus object. eventFilter() skips a focus widget that is not a window, so
// the pair is not handled as a device key again.
void imInjectBackspace() {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    imSendToFocus(&press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    imSendToFocus(&release);
}

// Whether the focus object's text is empty.
bool imFocusTextEmpty() {
    QObject *target = QGuiApplication::focusObject();
    if (target == nullptr) {
        return true;
    }
    QInputMethodQueryEvent query(Qt::ImSurroundingText);
    QCoreApplication::sendEvent(target, &query);
    return query.value(Qt::ImSurroundingText).toString().isEmpty();
}

} // namespace

// Runs before pim is set, so it shows the strip directly: showIm() would call
// installInputMethod(), find pim null and construct another instance.
EInputMethod::EInputMethod(int mode) {
    ImLineEmpty = true;
    imState = 0;
    UiFreshMode = 2;
    InputMode = mode;
    pushScreenStatus(TextInputStatus);
    frame = new EImFrame(nullptr);
    frame->show();
    pinyin = new PinYinIM(this);
    commitTimer.setSingleShot(true);
    connect(&commitTimer, &QTimer::timeout, this, &EInputMethod::timeToCommit);
    connect(this, &EInputMethod::sendKey, pinyin, &PinYinIM::handleKey);
    // A direct call: the page is a reference to PinYinIM's own list, so the slot must take what it
    // needs before it returns.
    connect(pinyin, &PinYinIM::sendCandidate, this, &EInputMethod::dspCandidata);
    connect(this, &EInputMethod::charConfirm, pinyin, &PinYinIM::getLianXiang);
    connect(pinyin, &PinYinIM::unhandleKey, this, &EInputMethod::sendUnhandleKey);
}

// The filter goes first, so no key event reaches an object whose engine and windows are gone.
// popScreenStatus() matches the push in the constructor.
EInputMethod::~EInputMethod() {
    if (currentInputMethod == this) {
        setCurrent(nullptr);
    }
    UiFreshMode = 0;
    delete pinyin;
    delete candidateMenu;
    delete frame;
    popScreenStatus();
}

// The old filter is removed before the new one goes in, so one press is not handled twice. Setting
// the current one again changes nothing.
void EInputMethod::setCurrent(EInputMethod *im) {
    if (currentInputMethod == im) {
        return;
    }
    if (currentInputMethod != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(currentInputMethod);
    }
    currentInputMethod = im;
    if (im != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(im);
    }
}

bool EInputMethod::isCurrent() const {
    return currentInputMethod == this;
}

void EInputMethod::showIm() {
    frame->show();
    installInputMethod();
}

void EInputMethod::hideIm() {
    frame->hide();
    setCurrent(nullptr);
}

bool EInputMethod::isVisible() const {
    return frame->isVisible();
}

bool EInputMethod::eventFilter(QObject *watched, QEvent *event) {
    // A key event reaches the window first and then its focus widget: the
    // window's copy is the one the input method sees.
    if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) ||
        !watched->isWindowType()) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    const int unicode = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
    return filter(unicode, key->key(), int(key->modifiers()), event->type() == QEvent::KeyPress,
                  key->isAutoRepeat());
}

// Releases and codes outside the key table are consumed; presses of Backspace and key 11 pass.
// lastKey changes at the end, after the branches have compared it with the new code.
bool EInputMethod::filter(int, int keycode, int, bool isPress, bool) {
    if (!isPress) {
        return true;
    }
    // Set before the branches, because those that touch just the input bar change it to 1 in
    // imRefreshInputBar().
    UiFreshMode = 2;
    SlotpressBusy = 0;
    const int index = MultiTapTable::keyIndex(keycode);
    if (keycode == Qt::Key_Backspace || index == imDoneKeyIndex) {
        return false;
    }
    if (index < 0) {
        return true;
    }
    if (index == imMenuKeyIndex) {
        modeMenuKey();
    } else if (index == imDeleteKeyIndex) {
        if (imState != 1) {
            if (ImLineEmpty) {
                emit inputExit_signal();
                return true;
            }
            deleteKey();
        }
    } else if (index == imNinthKeyIndex) {
        if (imState != 1) {
            ninthKey();
        }
    } else if (imState == 2) {
        if (InputMode == PinyinMode) {
            chooseCandidate(index);
        }
    } else if (imState == 1) {
        // Indexes 1 to 6 are the mode numbers themselves, so index 3 gives UpperLatinMode.
        // PinyinMode, 0, comes from a second press of the menu key.
        if (index <= 6) {
            chooseMode(index);
        }
    } else if (InputMode == DigitsMode) {
        imRefreshInputBar();
        commitPendingFirst();
        imCommitString(MultiTapTable::group(index, DigitsMode));
    } else if (InputMode == PinyinMode) {
        if (pinyin->letters.size() >= imMaxPinyinLetters) {
            return true;
        }
        pinyinLetter(keycode, index);
    } else {
        imRefreshInputBar();
        multiTap(keycode, MultiTapTable::group(index, InputMode));
    }
    lastKey = keycode;
    return true;
}

// The first press opens the mode menu and a second one picks PinyinMode. Over a visible candidate
// list, the key drops the typed letters and turns the list into the mode menu.
void EInputMethod::modeMenuKey() {
    if (candidateMenu == nullptr) {
        imState = 1;
        candidateMenu = new ECandidateMenu(nullptr);
        candidateMenu->show();
    } else if (candidateMenu->menuKind == ECandidateMenu::ModeMenu && candidateMenu->isVisible()) {
        InputMode = PinyinMode;
        preedit.clear();
        imPreeditString(QString());
        imState = 0;
        frame->update();
        imPause(50);
        candidateMenu->hide();
    } else if (!candidateMenu->isVisible()) {
        // A candidate list left hidden loses its slots as well, so the mode
        // menu's picture shows clean.
        candidateMenu->resetMenu();
        imState = 1;
        candidateMenu->show();
    } else {
        pinyin->letters.clear();
        imState = 1;
        assocMode = false;
        candidateMenu->resetMenu();
    }
}

// In pinyin mode PinYinIM decides: it removes a letter or, with no letters or during association,
// returns the key through unhandleKey, and sendUnhandleKey() deletes from the line.
void EInputMethod::deleteKey() {
    if (InputMode == PinyinMode) {
        emit sendKey(Qt::Key_Backspace, assocMode);
        return;
    }
    imRefreshInputBar();
    imInjectBackspace();
}

// In digits mode the key cycles 9 and 0. In pinyin mode the first press moves from typing to
// choosing (state 2) and further ones page forward. In the other modes it commits a space.
void EInputMethod::ninthKey() {
    if (InputMode == DigitsMode) {
        imRefreshInputBar();
        multiTap(imNinthKeyCode, MultiTapTable::group(9, DigitsMode));
        return;
    }
    if (InputMode == PinyinMode) {
        const bool something = !pinyin->letters.isEmpty() || assocMode;
        if (imState == 2) {
            if (something) {
                emit sendKey(Qt::Key_Forward, assocMode);
            } else {
                imState = 0;
            }
        } else if (something) {
            imState = 2;
        }
        return;
    }
    imRefreshInputBar();
    commitPendingFirst();
    imCommitString(MultiTapTable::group(9, InputMode));
}

void EInputMethod::chooseCandidate(int index) {
    if (index > 8) {
        return;
    }
    // On later pages slot 1 holds the up arrow, so key 1 pages back and the state stays 2.
    if (index == 1 && pinyin->firstShown != 0) {
        emit sendKey(Qt::Key_Back, assocMode);
        return;
    }
    const QString text =
        candidateMenu != nullptr ? candidateMenu->labels[index]->text() : QString();
    // Set before charConfirm: getLianXiang() answers during the emit, and dspCandidata() turns
    // assocMode off again when the character has no associations.
    assocMode = true;
    tapIndex = 0;
    imState = 0;
    imCommitString(text);
    imPause(300);
    emit charConfirm(text);
}

void EInputMethod::chooseMode(int index) {
    InputMode = index;
    preedit.clear();
    imPreeditString(QString());
    if (candidateMenu != nullptr) {
        candidateMenu->hide();
    }
    imPause(50);
    frame->update();
    imState = 0;
    tapIndex = 0;
}

// With the group "abc", presses of one key show a, b, c and a again, each restarting the 950 ms
// timer. Another key commits the character shown first.
void EInputMethod::multiTap(int keycode, const QString &group) {
    if (keycode != lastKey && !preedit.isEmpty()) {
        tapIndex = 0;
        if (!committed) {
            commitTimer.stop();
            commitPending();
        }
    }
    // With an empty group the modulo below would divide by zero.
    if (group.isEmpty()) {
        return;
    }
    tapIndex %= group.size();
    preedit = group.at(tapIndex);
    imPreeditString(preedit);
    tapIndex = (tapIndex + 1) % group.size();
    committed = false;
    UiSkipFresh = 1;
    commitTimer.start(imCommitMs);
}

// A character committed at once (a digit, a space) comes after the one
// still pending, which is committed first: the text keeps the order of the
// presses.
void EInputMethod::commitPendingFirst() {
    if (!preedit.isEmpty() && !committed) {
        commitTimer.stop();
        committed = true;
        tapIndex = 0;
        commitPending();
    }
}

void EInputMethod::commitPending() {
    imCommitString(preedit);
    preedit.clear();
}

// Just notes that the menu has to appear; timeToCommit() shows it when a letter has settled.
void EInputMethod::ensureMenu() {
    if (candidateMenu == nullptr) {
        candidateMenu = new ECandidateMenu(nullptr);
        showMenuOnCommit = true;
    } else if (!candidateMenu->isVisible()) {
        showMenuOnCommit = true;
    }
}

// Works like multiTap(), but the letter goes to PinYinIM and not to the line. preedit keeps the
// letter after it is sent, so committed is what prevents a second send.
void EInputMethod::pinyinLetter(int keycode, int index) {
    ensureMenu();
    if (keycode != lastKey && !preedit.isEmpty()) {
        tapIndex = 0;
        if (!committed) {
            commitTimer.stop();
            emit sendKey(preedit.at(0).unicode(), false);
        }
    }
    const QString group = MultiTapTable::group(index, PinyinMode);
    tapIndex %= group.size();
    preedit = group.at(tapIndex);
    tapIndex = (tapIndex + 1) % group.size();
    committed = false;
    commitTimer.start(imCommitMs);
    assocMode = false;
}

void EInputMethod::timeToCommit() {
    tapIndex = 0;
    commitTimer.stop();
    committed = true;
    if (InputMode != PinyinMode) {
        imRefreshInputBar();
        commitPending();
        return;
    }
    if (showMenuOnCommit) {
        QStringList none;
        candidateMenu->setCandidateList(none);
        candidateMenu->show();
        showMenuOnCommit = false;
    }
    // A mode change empties preedit without stopping the timer, so there may be no character.
    // PinYinIM hands the 0 back, and sendUnhandleKey() ignores it.
    const int c = preedit.isEmpty() ? 0 : preedit.at(0).unicode();
    emit sendKey(c < 256 ? c : 0, false);
}

void EInputMethod::sendUnhandleKey(int key) {
    if (key == Qt::Key_Backspace) {
        imRefreshInputBar();
        imInjectBackspace();
    }
}

void EInputMethod::dspCandidata(qint32 first, qint32 total, qint32 pageSize, QString letters,
                                QStringList &page) {
    if (letters.isEmpty()) {
        assocMode = false;
        // Out of letters, key 3 deletes from the line again unless the line
        // is empty: leaving would drop what the user has typed.
        const bool empty = imFocusTextEmpty();
        if (ImLineEmpty != empty) {
            ImLineEmpty = empty;
            frame->update();
        }
    } else if (ImLineEmpty) {
        // Letters in the bar must be deletable even while the line is empty, so key 3 stops
        // meaning leave.
        ImLineEmpty = false;
        frame->update();
    }
    if (candidateMenu == nullptr) {
        candidateMenu = new ECandidateMenu(nullptr);
        QStringList none;
        candidateMenu->setCandidateList(none);
    }
    QLabel *const *slot = candidateMenu->labels;
    slot[0]->setText(letters);
    // With 20 candidates, first 0 and size 8 leave more to show; first 15 and size 7 reach 22, and
    // slot 9 is hidden.
    slot[9]->setVisible(first + pageSize < total);
    int k = 1;
    if (pinyin->firstShown != 0) {
        slot[1]->setPixmap(QPixmap(QStringLiteral(":/image/im_up.png")));
        k = 2;
    }
    for (const QString &candidate : page) {
        if (k > 8) {
            break;
        }
        slot[k++]->setText(candidate);
    }
    // Slots beyond a short page are cleared, or the previous page's candidates could still be
    // chosen.
    for (; k <= 8; ++k) {
        slot[k]->clear();
    }
}

void installInputMethod() {
    if (EInputMethod::pim == nullptr) {
        EInputMethod::pim = new EInputMethod(LowerLatinMode);
    }
    EInputMethod::setCurrent(EInputMethod::pim);
}

void removeInputMethod() {
    if (EInputMethod::pim != nullptr) {
        EInputMethod::setCurrent(nullptr);
        delete EInputMethod::pim;
        EInputMethod::pim = nullptr;
    }
}
