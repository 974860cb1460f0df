#ifndef MAINMENU_H
#define MAINMENU_H

#include <QDialog>

class QLabel;
class QKeyEvent;
class QPaintEvent;

// The pop-up menu of the device: a frameless modal column at the right edge
// whose entries lie beside the side keys. MenuFlag, set by the opener,
// chooses the kind; the kind decides the rectangle, the picture and what
// each key does (MenuEntries). Opening refreshes the menu's rectangle, a key
// the whole screen partially, and the end the whole screen fully.
class MainMenu : public QDialog {
    Q_OBJECT

public:
    explicit MainMenu(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MainMenu() override;

    QLabel *pictureLabel() const { return subMenu; }

    // The entries that hand over to another input (the text bar, the file
    // search).
    void Gotopage();
    void NewFolder();
    void ShowSearchMenu();

    // Every key of the language menu.
    void LanguageMenuKey(int key);
    void InitLanguageMenu();

signals:
    void bookShelf_signal(int value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void InitMenu();
    void setSubMenuImage(int width, int height, const QString &fileName);
    void runEntry(int key);
    void closeWithFullRefresh();
    void openFavourites();
    void openMusic();
    void openBookMarksInMode(int mode);
    void showThumbnails();
    bool askMenuText(int inputKind, QString &text);

    QLabel *subMenu = nullptr;
};

// Runs a menu of the kind the way a list screen does, guarding against the
// frame destroying the screen while the menu is up: answers the modal
// result, or -1 when a card change closed everything meanwhile (the menu is
// then released later, through the event loop).
int runListScreenMenu(int kind, QObject *receiver = nullptr,
                      void (*connectShelf)(MainMenu *, QObject *) = nullptr);

#endif // MAINMENU_H
