#include "Ebook_Function.h"

#include "MyThread.h"
#include "ScreenStatus.h"

ReadingBridgeHooks Ebook_Function::hooks;
Ebook_Function *EbookFunctionPtr = nullptr;

Ebook_Function::Ebook_Function() = default;

Ebook_Function::~Ebook_Function() {
    stopLoadingThread();
    if (EbookFunctionPtr == this) {
        EbookFunctionPtr = nullptr;
    }
}

void Ebook_Function::startLoadingThread() {
    if (m_thread != nullptr) {
        stopLoadingThread();
    }
    m_thread = new MyThread;
    m_thread->start(QThread::TimeCriticalPriority);
}

void Ebook_Function::stopLoadingThread() {
    if (m_thread == nullptr) {
        return;
    }
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    MyThread::runGuiSteps();
}

bool Ebook_Function::loaderRunning() const {
    return m_thread != nullptr && m_thread->isRunning();
}

void Ebook_Function::startDecoding() {
    if (hooks.startDecoding) {
        hooks.startDecoding();
    }
}

void Ebook_Function::countPagesAndSaveState() {
    if (hooks.countPagesAndSaveState) {
        hooks.countPagesAndSaveState();
    }
}

void Ebook_Function::autoRefreshPages() {
    if (hooks.autoRefreshPages) {
        hooks.autoRefreshPages();
    }
}

void Ebook_Function::closeBook() {
    if (hooks.closeBook) {
        hooks.closeBook();
        return;
    }
    popScreenStatus();
}

void Ebook_Function::releaseBooksDatabase() {
    if (hooks.releaseBooksDatabase) {
        hooks.releaseBooksDatabase();
    }
}

void Ebook_Function::openBookAtBookmark(const QString &positionText, const QString &zoomText) {
    if (hooks.openBookAtBookmark) {
        hooks.openBookAtBookmark(positionText, zoomText);
    }
}

void Ebook_Function::refreshBookmarks() {
    if (hooks.refreshBookmarks) {
        hooks.refreshBookmarks();
    }
}
