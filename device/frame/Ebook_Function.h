#ifndef EBOOK_FUNCTION_H
#define EBOOK_FUNCTION_H

#include <QObject>
#include <QString>

#include <functional>

class MyThread;
class QWidget;

// What the frame asks of the reading window and the reading engine; the
// reading application installs them. Empty ones do nothing (no book can be
// open then).
struct ReadingBridgeHooks {
    // Starts the engine once at boot (its singletons); runs on the GUI thread.
    std::function<void()> initReadingEngine;
    // Opens a book of a folder in the reading window over parent.
    std::function<void(const QString &folder, const QString &fileName, QWidget *parent)> openEbook;
    // The polling timer's reading steps.
    std::function<void()> startDecoding;
    std::function<void()> countPagesAndSaveState;
    std::function<void()> autoRefreshPages;
    // Closes the open book, saving its state, and pops its status.
    std::function<void()> closeBook;
    // Closes the engine's books database connections.
    std::function<void()> releaseBooksDatabase;
    // The bookmark screen over the reading window: moves the open book to
    // a bookmark (its position and zoom texts), and reloads the book's
    // bookmarks when that screen is left.
    std::function<void(const QString &positionText, const QString &zoomText)> openBookAtBookmark;
    std::function<void()> refreshBookmarks;
};

// The bridge between the device frame and the reading engine: the one
// instance starts and stops the start-up loader thread and runs the reading
// steps through the installed hooks.
class Ebook_Function : public QObject {
    Q_OBJECT

public:
    Ebook_Function();
    ~Ebook_Function() override;

    // Starts a new loader thread.
    void startLoadingThread();
    // Waits for the loader to return, deletes it and runs on this (the GUI)
    // thread the steps it left for it, in order.
    void stopLoadingThread();
    bool loaderRunning() const;

    void startDecoding();
    void countPagesAndSaveState();
    void autoRefreshPages();
    // Closes the open book; without a reading window only pops its status.
    void closeBook();
    void releaseBooksDatabase();
    void openBookAtBookmark(const QString &positionText, const QString &zoomText);
    void refreshBookmarks();

    static ReadingBridgeHooks hooks;

private:
    MyThread *m_thread = nullptr;
};

extern Ebook_Function *EbookFunctionPtr;

#endif // EBOOK_FUNCTION_H
