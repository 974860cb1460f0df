#include "NewspaperShelf.h"

#include <QDebug>
#include <QFile>

#include "DeviceRoot.h"
#include "PackageWalk.h"
#include "ScreenStatus.h"
#include "ShelfServices.h"

namespace {

const NineRowShelf::Kind newspaperShelfKind = {6,     23, ":/image/white_newspaper.bmp",
                                               false, 20, true};

// A package path split into its folder (with the trailing "/") and name.
void newspaperShelfSplit(const QByteArray &path, QByteArray &folder, QByteArray &name) {
    const int slash = path.lastIndexOf('/');
    name = path.mid(slash + 1);
    folder = path.left(slash + 1);
}

} // namespace

NewspaperShelf::NewspaperShelf(QWidget *parent, Qt::WindowFlags flags)
    : NineRowShelf(newspaperShelfKind, parent, flags) {
    qDebug() << "NewspaperShelf Widget!";
    // The packages of the card and the flash, walked by the program itself
    // and kept; the list file is written for the file search.
    packageList = PackageWalk::rebuildList(6, PackageWalk::Letters::LowerCase);
    SystemCurStatusFlag = 6;
    buildShelf();
}

NewspaperShelf::~NewspaperShelf() {
    qDebug() << "~NewspaperShelf";
}

QString NewspaperShelf::titleText() const {
    return tr("Newspaper");
}

int NewspaperShelf::readPage(int page, QStringList &folders, QStringList &names) {
    const int count = packageList.size();
    const int n = count >= page * RowsOnPage ? RowsOnPage : count % RowsOnPage;
    for (int i = 0; i < n; ++i) {
        QByteArray folder;
        QByteArray name;
        newspaperShelfSplit(packageList[(page - 1) * RowsOnPage + i], folder, name);
        folders << QString::fromUtf8(folder);
        names << QString::fromUtf8(name);
    }
    return n;
}

bool NewspaperShelf::readyRow(int row) {
    selectedRow = row;
    return row < rowsOnPage && curItem >= 1 && curItem <= packageList.size();
}

QString NewspaperShelf::entryPath() const {
    const int index = curItem - 1;
    return index >= 0 && index < packageList.size() ? PackageWalk::toText(packageList[index])
                                                    : QString();
}

void NewspaperShelf::openEntry(int) {
    const int index = curItem - 1;
    if (index < 0 || index >= packageList.size()) {
        return;
    }
    // The package opens from its own path, whatever its name's bytes: the
    // row's text is only what the screen shows of it.
    QByteArray folder;
    QByteArray name;
    newspaperShelfSplit(packageList[index], folder, name);
    const QByteArray host = QByteArray::fromStdString(DeviceRoot::map(folder.toStdString()));
    const QString nameText = QFile::decodeName(name);
    const QString folderText = QFile::decodeName(host);
    if (QFile::encodeName(folderText) != host || QFile::encodeName(nameText) != name) {
        // The handler names files by text: a name that the file system's
        // encoding cannot carry would reach another file.
        qDebug() << "package name not in the file name encoding" << packageList[index];
        return;
    }
    shelfServices().openPackage(this, nameText, folderText);
}
