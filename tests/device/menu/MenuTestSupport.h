/*
 * Lets menu tests run without the real screens or a person typing. While a MenuTestScope lives,
 * the global screen handle points at its recorder and the text input hook takes its replies from a
 * list, so a test scripts the answers, presses keys and then compares the recorded calls. The
 * scope undoes both at its end, so it must outlive whatever menu may still call them.
 */
#ifndef MENUTESTSUPPORT_H
#define MENUTESTSUPPORT_H

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "../records/RecordsTestRoot.h"
#include "EbookApiHandle.h"
#include "MenuDialogHooks.h"

// A recording stand-in for the frame's screen operations: every call is one
// line ("fileBrowserCut", "bookShelfGotoPage 3", ...).
class RecordingEbookApi : public EbookApiHandle {
public:
    // Kept in the order of arrival and never emptied here, so a test with several steps has to
    // clear it between them.
    QStringList calls;
    // What photoExplorerPage() reports; a test changes it before the menu asks.
    int photoPage = 1;

    void fileBrowserCut() override { calls << QStringLiteral("fileBrowserCut"); }
    void fileBrowserCopy() override { calls << QStringLiteral("fileBrowserCopy"); }
    void fileExplorerPaste() override { calls << QStringLiteral("fileExplorerPaste"); }
    void fileBrowserSelectForDelete() override {
        calls << QStringLiteral("fileBrowserSelectForDelete");
    }
    void fileBrowserSelectForFavourite() override {
        calls << QStringLiteral("fileBrowserSelectForFavourite");
    }
    void bookMarksSelectForDelete() override {
        calls << QStringLiteral("bookMarksSelectForDelete");
    }
    void bookMarkDescriptionSelectForDelete() override {
        calls << QStringLiteral("bookMarkDescriptionSelectForDelete");
    }
    void favouriteFileSelectForDelete() override {
        calls << QStringLiteral("favouriteFileSelectForDelete");
    }
    void recentFileSelectForDelete() override {
        calls << QStringLiteral("recentFileSelectForDelete");
    }
    void bookShelfSelectForFavourite() override {
        calls << QStringLiteral("bookShelfSelectForFavourite");
    }
    void newspaperShelfSelectForFavourite() override {
        calls << QStringLiteral("newspaperShelfSelectForFavourite");
    }
    void photoExplorerSelectForFavourite() override {
        calls << QStringLiteral("photoExplorerSelectForFavourite");
    }
    void musicPlaylistSelectForFavourite() override {
        calls << QStringLiteral("musicPlaylistSelectForFavourite");
    }
    void recentFileSelectForFavourite() override {
        calls << QStringLiteral("recentFileSelectForFavourite");
    }
    void fileBrowserNewFolder(const QString &name) override {
        calls << QStringLiteral("fileBrowserNewFolder ") + name;
    }
    void fileBrowserGotoPage(int page) override { page_(QStringLiteral("fileBrowser"), page); }
    void musicPlaylistGotoPage(int page) override { page_(QStringLiteral("musicPlaylist"), page); }
    void bookMarksGotoPage(int page) override { page_(QStringLiteral("bookMarks"), page); }
    void photoExplorerGotoPage(int page) override { page_(QStringLiteral("photoExplorer"), page); }
    void favouriteFileGotoPage(int page) override { page_(QStringLiteral("favouriteFile"), page); }
    void recentFileGotoPage(int page) override { page_(QStringLiteral("recentFile"), page); }
    void bookShelfGotoPage(int page) override { page_(QStringLiteral("bookShelf"), page); }
    void newspaperShelfGotoPage(int page) override {
        page_(QStringLiteral("newspaperShelf"), page);
    }
    void openFavouriteFile() override { calls << QStringLiteral("openFavouriteFile"); }
    void openMusicPlaylist() override { calls << QStringLiteral("openMusicPlaylist"); }
    void openBookMarks() override { calls << QStringLiteral("openBookMarks"); }
    void openViewImage(int page) override { calls << QStringLiteral("openViewImage %1").arg(page); }
    void closePhotoExplorer() override { calls << QStringLiteral("closePhotoExplorer"); }
    // A query leaves no line in calls, so a menu may ask for the page without changing the
    // expected list.
    int photoExplorerPage() override { return photoPage; }
    void openSearchMenu() override { calls << QStringLiteral("openSearchMenu"); }
    // The two result lists stay as the caller passed them, so a search adds no hits.
    void searchBookmarkNotes(const QString &text, QStringList &, QStringList &) override {
        calls << QStringLiteral("searchBookmarkNotes ") + text;
    }

private:
    // Builds the shared line format: "bookShelf" and 3 become "bookShelfGotoPage 3".
    void page_(const QString &screen, int page) {
        calls << screen + QStringLiteral("GotoPage ") + QString::number(page);
    }
};

// Installs the recording screens and scripted text answers for one test.
class MenuTestScope {
public:
    MenuTestScope() {
        recordsTestApplication();
        // The global gets the address of a member, which is valid only as long as this scope;
        // hence the reset in the destructor.
        ebookApiHandle = &api;
        // The kind and the preset are noted before the answer is looked up, so cancelled inputs
        // are recorded too. The lambda holds this scope's address and must not stay installed
        // after it.
        menuDialogHooks().textInput = [this](int kind, const QString &preset, QString &text) {
            inputKinds << kind;
            presets << preset;
            if (answers.isEmpty()) {
                return false;
            }
            // An empty but non-null string is accepted as typed, while a null one cancels and
            // still overwrites the caller's text. Once the answers run out the input also cancels,
            // but then the text stays untouched.
            text = answers.takeFirst();
            return !text.isNull();
        };
    }
    ~MenuTestScope() {
        ebookApiHandle = nullptr;
        // Goes back to default hooks, not to those found at the start, so scopes must not be
        // nested: the inner one's end would also remove the outer one's hook.
        menuDialogHooks() = MenuDialogHooks();
    }
    RecordingEbookApi api;
    // The lines the reader types, one an input; a null string cancels.
    QStringList answers;
    QList<int> inputKinds;
    QStringList presets;
};

inline void menuTestPress(QWidget *widget, int key) {
    // sendEvent delivers before it returns, so the event can live on the stack and the key's
    // effects can be checked straight after the call. It goes directly to the widget, whichever
    // one has the focus.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

#endif // MENUTESTSUPPORT_H
