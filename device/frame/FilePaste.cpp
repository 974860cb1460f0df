#include "FilePaste.h"

#include <QObject>
#include <QStringList>

#include "FilePasteHost.h"
#include "MainTimer.h"
#include "PasteRules.h"

namespace {

// Message kinds of the paste.
constexpr int filePasteCopying = 19;
constexpr int filePasteNoSpace = 21;
constexpr int filePasteWarning = 46;

} // namespace

FilePaste::FilePaste(FilePasteHost &host) : host_(host) {}

void FilePaste::copy() {
    pasteMode_ = Copy;
    host_.clearMarkedPaths();
}

void FilePaste::cut() {
    pasteMode_ = Move;
    host_.clearMarkedPaths();
}

FilePaste::Result FilePaste::paste(const QString &destination) {
    const std::string target = destination.toStdString();
    const int storage = PasteRules::storageOf(target);
    const uint64_t freeKB = storage < 0 ? 0 : host_.freeSpaceKB(storage);
    if (!PasteRules::fits(freeKB, host_.copyFileSize())) {
        // The marks stay: the paste can be tried in another folder.
        host_.runMessage(filePasteNoSpace, QString());
        return NoSpace;
    }
    const QStringList marked = host_.markedPaths();
    if (marked.isEmpty() || (pasteMode_ != Copy && pasteMode_ != Move)) {
        pasteMode_ = Nothing;
        SlotpressBusy = 0;
        host_.runMessage(filePasteWarning, QObject::tr("Warning:No Cut Or Copy File Before!"));
        return NothingToPaste;
    }
    host_.runMessage(filePasteCopying, QString());
    if (host_.musicState() == 1) {
        host_.closeMusicPlayer();
    }
    SlotpressBusy = 1;
    const bool move = pasteMode_ == Move;
    for (const QString &path : marked) {
        if (PasteRules::check(path.toStdString(), target, move) != PasteRules::Paste) {
            break;
        }
        if (move) {
            host_.moveEntry(path, destination);
        } else {
            host_.copyEntry(path, destination);
        }
    }
    pasteMode_ = Nothing;
    SlotpressBusy = 0;
    host_.rebuildMediaIndex();
    host_.redrawBrowser();
    return Pasted;
}
