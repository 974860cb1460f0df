#ifndef EINPUTMETHOD_H
#define EINPUTMETHOD_H

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class ECandidateMenu;
class EImFrame;
class PinYinIM;

// The current input mode (InputModeValue); it outlives the input method.
extern int InputMode;
// Nothing to delete: key 3 leaves the text input, the frame shows the leave
// icon.
extern bool ImLineEmpty;

// The input method of the text input: an application-wide filter that sees
// every key event once, before the focus widget, and turns the device's
// buttons into text by multi-tap (or into pinyin letters for PinYinIM).
// Commits and the pending character go to the focus object as input-method
// events; key 11 and Backspace pass through. At most one exists, in pim.
class EInputMethod : public QObject {
    Q_OBJECT

public:
    explicit EInputMethod(int mode);
    ~EInputMethod() override;

    static EInputMethod *pim;

    // The key filter: true when the event is consumed.
    bool filter(int unicode, int keycode, int modifiers, bool isPress, bool autoRepeat);

    void showIm();
    void hideIm();
    bool isVisible() const;
    // Whether it is the current input method (its filter is installed).
    bool isCurrent() const;

    EImFrame *imFrame() const { return frame; }
    ECandidateMenu *menu() const { return candidateMenu; }
    PinYinIM *engine() const { return pinyin; }
    QTimer *timer() { return &commitTimer; }
    const QString &pendingText() const { return preedit; }
    int state() const { return imState; }
    bool associating() const { return assocMode; }

    // Makes im the application's current input method, or none.
    static void setCurrent(EInputMethod *im);

public slots:
    void timeToCommit();
    void sendUnhandleKey(int key);
    void dspCandidata(qint32 first, qint32 total, qint32 pageSize, QString letters,
                      QStringList &page);

signals:
    void sendKey(int key, bool assoc);
    void charConfirm(QString text);
    void inputExit_signal();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void modeMenuKey();
    void deleteKey();
    void ninthKey();
    void chooseCandidate(int index);
    void chooseMode(int index);
    void multiTap(int keycode, const QString &group);
    void pinyinLetter(int keycode, int index);
    void commitPending();
    void commitPendingFirst();
    void ensureMenu();

    PinYinIM *pinyin = nullptr;
    int tapIndex = 0;
    int lastKey = 0;
    QTimer commitTimer;
    ECandidateMenu *candidateMenu = nullptr;
    EImFrame *frame = nullptr;
    QString preedit;
    int imState = 0;
    bool assocMode = false;
    bool committed = false;
    bool showMenuOnCommit = false;
};

// Creates the input method when there is none (lower-case Latin) and makes
// it the current one.
void installInputMethod();
// Uninstalls and deletes the input method.
void removeInputMethod();

#endif // EINPUTMETHOD_H
