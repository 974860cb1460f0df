#include "QuilloHooks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QString>

#include <cstdio>

#include "FileInfoManage.h"
#include "InfoLines.h"
#include "LibraryHooks.h"
#include "MainTimer.h"
#include "MessageDialog.h"
#include "MyThread.h"
#include "ReadingWindowInstall.h"
#include "StoreRequest.h"

// QuilloBooksSchema.cpp
bool quilloCreateBooksSchema(const QString &path);

namespace {

// A record that could not be saved: the reader is told, once for a burst
// of failed writes (a full card fails every file a change touches). The
// writers also run on the start-up thread, so the message waits for the
// event loop.
void quilloShowWriteFailure(bool noSpace) {
    static bool showing = false;
    if (showing) {
        return;
    }
    showing = true;
    const int busy = SlotpressBusy;
    // The words themselves, not the kind's picture: the bar says what
    // happened in the reader's language.
    auto *message = new MessageDialog(nullptr, 46);
    message->setMessageText(noSpace ? QCoreApplication::translate("InfoLines", "NO SPACE!")
                                    : QCoreApplication::translate("InfoLines", "Save Fail"));
    std::printf("records: a change was not saved%s\n", noSpace ? " (no space)" : "");
    std::fflush(stdout);
    message->show();
    message->exec();
    delete message;
    SlotpressBusy = busy;
    showing = false;
}

} // namespace

void quilloInstallHooks() {
    InfoLines::hooks.writeFailed = [](const QString &, bool noSpace) {
        QMetaObject::invokeMethod(
            qApp, [noSpace] { quilloShowWriteFailure(noSpace); }, Qt::QueuedConnection);
    };
    LibraryHooks::install();
    MyThread::serialNumberSink = [](const QString &serial) { VerNum = serial; };
    FileInfoManage::hooks.createSchema = quilloCreateBooksSchema;
    installReadingWindow();
    StoreRequest::trustDeviceAuthorities();
}
