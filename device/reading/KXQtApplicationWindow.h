#ifndef KXQTAPPLICATIONWINDOW_H
#define KXQTAPPLICATIONWINDOW_H

#include <QDialog>
#include <QPointer>

#include <string>

#include "FileInfoRecord.h"
#include "KXLinkFocus.h"
#include "ReadingPlaceKeeper.h"
#include "ReadingWindowGlobals.h"

class DictLei;
class KXApplication;
class KXQtViewWidget;
class Pdf_Djvu_View;
class QLabel;
class QTimer;

// The modal window in which every book is read. While the book opens it is
// a 34 x 34 busy icon at the right end of the list row the book was chosen
// from; once open it covers the screen with one page widget (580 x 800 at
// (0,0): the engine's view widget for reflowable text, the page view for
// DjVu and kit documents) and the 20-pixel menu strip right of it. Menus
// are pictures in menuLabel: what a key does depends on DecodeMenuLevel and
// the open type only.
//
// The window's own steps (opening, keys, page turning, leaving) are in
// KXQtApplicationWindow.cpp and KXQtApplicationWindowKeys.cpp; the menu
// levels and the row keys' menu actions, the dictionary panel and the
// bookmarks are in KXQtApplicationWindowMenus.cpp; keeping the place of the
// page read while it is read in KXQtApplicationWindowPlace.cpp.
class KXQtApplicationWindow : public QDialog {
    Q_OBJECT

public:
    // Builds the busy icon over the chosen list row, the page widget of
    // OpenEbookType for the application and pushes the reading-window status.
    explicit KXQtApplicationWindow(KXApplication *application);
    ~KXQtApplicationWindow() override;

    KXApplication *application() const { return m_application; }

    // Opening (run once by the decode step): the book goes into the page
    // widget and the icon becomes the full-screen window; a failure shows
    // "Not support!" and leaves 2 s later.
    void decodeStart();
    // Resets the reading state and builds the page widget of the open type.
    void setUpViews(KXApplication *application);
    // Engine text (0) opens OpenBookPath in the reading application; DjVu
    // and kit (1, 2) load the document's stored state.
    void openEngineView(int mode);
    // One more part of a book read in parts; attaches the model once read.
    void loadEngineBookModel();
    // Leaving: stores the reading state of the open type (unless
    // SkipStateSave), syncs and closes the window.
    void saveAndClose();
    // The last step of every key handler: passes handleMode to the engine.
    void handleStep();
    // Page view only: shows page (below 0 taken as 0).
    void showPage(int page);
    int currentPage() const { return m_currentPage; }

    // Keys shared with the menus.
    void pageForward();
    void pageBackward();
    void handleBackKey();
    // The leave path of the back key (status pop, save, deletion).
    void leaveBook();
    // Saves and closes for a caller that has popped the status itself.
    void leaveQuietly();
    // The book has been left through one of the ways out.
    bool hasLeft() const { return m_left; }
    // The page-turn refresh: five partial refreshes of the page, then a
    // full one.
    void choosePageTurnRefresh();
    // Sets the paint request of the open type.
    static void requestPaintOfOpenType();

    // Menus (KXQtApplicationWindowMenus.cpp).
    // Puts the picture of level in menuLabel and places it; the caller set
    // DecodeMenuLevel and the refresh.
    void showMenuLevel(int level);
    void handleKey2();
    void handleKey3();
    void handleKey4();
    void handleKey5();
    void handleKey6();
    void handleKey7();
    void handleKey8();
    void handleKey9();
    void handleKey12();
    void handleKey13();
    // Key 10.
    void handleMenuKey();
    // Level 18: hides the dictionary panel, removes the word mark, level 0.
    void closeDictionaryPanel();
    // The engine book's information overlay goes away before a menu step.
    void resetInfoOverlay();
    // Closing the engine menu (back at level 1): ZoomMenuExitFlag by the
    // snapshot of the settings taken when it opened.
    void compareReadingSettings();
    // The layout settings differ from the snapshot taken when the engine
    // menu opened.
    static bool layoutChangedSinceMenu();
    // Adds a bookmark for the page shown (not twice on a page) and reloads
    // the bookmarks; reloading them from the bookmark records.
    void addBookMark();
    void reloadBookMarks();
    // Enters the bookmark added last in the device's record files, when
    // that is still to be done (addBookMark leaves it to the pass after the
    // ribbon's update; the next key, or the window's end, does it first).
    void indexAddedBookmark();
    // True when the page shown holds one of the book's bookmarks.
    bool isCurrentPageBookmarked();
    // After a key, or a page the count turned at a key: the place is kept
    // once the reader stays on the page a moment (a run of quick turns
    // keeps one place, not one a turn).
    void armPlaceKeeping();

    // Members shared by the window's steps and its menus.
    Pdf_Djvu_View *pageView = nullptr;
    // Held by the reading application, which may go first.
    QPointer<KXQtViewWidget> viewWidget;
    QLabel *dictPanel = nullptr;
    QLabel *dictText = nullptr;
    DictLei *dictionary = nullptr;
    QLabel *menuLabel = nullptr;
    QLabel *busyIcon = nullptr;
    int m_currentPage = 0;
    // The link the keys of the notes level stand on: found (mode 1, its
    // box drawn), left (mode 2, its box drawn once in white) or none. The
    // page painting reads it through the engine's text area hooks.
    KXLinkFocus linkFocus;
    std::string annotationTarget;
    std::string annotationKind;
    int handleMode = 0;
    int contentsEntry = 0;
    int contentsPage = 0;

    // Waits of the delayed slots, in device milliseconds (tests make them
    // short).
    static int delay(int milliseconds);
    // A refresh mode that puts nothing on the panel: what was drawn waits
    // for the next pass with a mode that updates it.
    static constexpr int HoldPanel = 5;
    // Runs a message dialog of the kind modally (its own timeout scaled
    // like the delays) and deletes it.
    static void runMessage(int kind, QWidget *parent = nullptr, const QString &text = QString());
    // The books database the page starts are stored in.
    static QString booksDatabasePath();
    // Run after a book was left, for the screen below (the file browser
    // redraws its page). Empty: nothing.
    static void (*afterLeaving)();

public slots:
    void update_slot(int code);
    void Exit_slot();
    void DecodeingExit_slot();
    void DelayHandle_slot();
    void DelayDispMenu_slot();
    void DelayDispAction_slot();
    void DelayDispAction1_slot();
    void DelayDispAction2_slot();
    void DelayDispAction3_slot();
    void DelayDispDiction_slot();
    void DelayDispDiction1_slot();
    void DelayDispEPUB_slot();
    void DelayDispEPUB1_slot();
    // The reader has stayed on the page: its place goes to the storage.
    void keepPlace_slot();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The window's white where no child paints: all of it but the page of
    // a book's text.
    void paintEvent(QPaintEvent *event) override;

private:
    // The engine's page is shown and paints every pixel of its frame: the
    // canvas cleared and drawn, or copied over it.
    bool pagePaintsItself() const;
    // The dictionary front-end goes with the window.
    void releaseDictionary();
    // Raises the busy icon for a delayed chain.
    void raiseBusyIcon();
    // A page turn of the open type.
    void turnPage(bool forward);
    // The book opens nothing: "Not support!" (an empty file says so in
    // words instead), nothing saved, the window left 2 seconds later.
    void failOpening(bool emptyBook = false);
    // Closing the engine menu (levels 1 and 3): after an encoding change
    // the page starts are dropped and counted again.
    void closeEngineMenu();
    // Passes a device code to the reading application.
    void runEngineKey(int code);
    // Once a book's text has run past what the engine holds, the reader is
    // told that only its beginning is shown; once a book.
    void reportCutText();
    // Before the place is written on leaving: nothing older comes after.
    void stopPlaceKeeping();

    KXApplication *m_application = nullptr;
    // The book has been left (back key, Exit_slot): later ways out do
    // nothing.
    bool m_left = false;
    // The opening failed: the window leaves through Exit_slot.
    bool m_failed = false;
    bool m_cutReported = false;
    QTimer *m_placeTimer = nullptr;
    // The place handed to the keeper last: staying on the page writes it
    // once.
    ReadingPlace m_keptPlace;
    // The Files row of a DjVu or kit book, once looked up.
    int m_placeFileId = 0;
    // The bookmark file addBookMark made and has not yet entered in the
    // record files: empty when none waits.
    FileInfoRecord m_bookmarkToIndex;
};

#endif // KXQTAPPLICATIONWINDOW_H
