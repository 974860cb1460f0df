#ifndef DICTIONARY_H
#define DICTIONARY_H

#include <QDialog>
#include <QPalette>
#include <QString>
#include <QTimer>
#include <functional>

class QLabel;
class DictLei;
class InputMenu;
class MessageDialog;

// The dictionary look-up screen: a 450 x 536 pop-up that takes a word
// through the text-input bar, shows "LOADING" for a second and then the
// search line and the front end's entry for the word on its result line.
// Key 12 starts a new search, key 4 closes it. It puts no status on the
// screen-status stack.
class Dictionary : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDelayMs = 1000;

    // What the screen needs of the frame: how the input dialog is run
    // (modally unless replaced), and whether the SD card was taken out
    // meanwhile (then the search stops).
    struct Hooks {
        std::function<void(InputMenu *)> runInput;
        std::function<bool()> sdCardRemoved;
        std::function<void()> stoppedBySdCard; // sets the pop-up menu state to 0
    };
    static Hooks &hooks();

    // Loads the dictionaries of the device (or of folder, when given) and
    // runs the first search.
    explicit Dictionary(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                        const QString &folder = QString());
    ~Dictionary() override;

    QLabel *searchLine() const { return searchLabel; }
    QLabel *resultLine() const { return resultLabel; }
    MessageDialog *loadingMessage() const { return loadingDialog; }
    QTimer *delayTimer() { return &delayTimer_; }
    const QString &word() const { return currentWord; }
    int found() const { return resultFound; }
    DictLei *frontEndObject() const { return frontEnd; }

    // The result line's text for an entry: whole up to 126 characters,
    // else its first 120 and "......".
    static QString resultLineText(const QString &entry);

public slots:
    void delayUpdate_slot();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void DictionaryLabelInit(const QString &folder);
    void DictionaryNewSearch();
    void DictionaryDelayShow();

    QPalette whitePalette;
    QLabel *backLabel = nullptr;
    QLabel *backIconLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *searchIconLabel = nullptr;
    QLabel *searchLabel = nullptr;
    QLabel *newSearchLabel = nullptr;
    QLabel *resultLabel = nullptr;
    MessageDialog *loadingDialog = nullptr;
    QString searchPrefix;
    QString currentWord;
    QString destStr;
    int resultFound = 0;
    DictLei *frontEnd = nullptr;
    QTimer delayTimer_;
};

#endif // DICTIONARY_H
