#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "FileLabel.h"
#include "NewspaperShelf.h"
#include "ShelvesTestSupport.h"

namespace {

// n packages below /mnt/mmc/news, named p01.vqk and on.
void newspaperShelfTestPackages(int n) {
    for (int i = 1; i <= n; ++i) {
        RecordsTestRoot::write(
            RecordsTestRoot::card(QStringLiteral("/news/p%1.vqk").arg(i, 2, 10, QLatin1Char('0'))),
            "package");
    }
}

std::unique_ptr<NewspaperShelf> newspaperShelfTestOpen(int status = 6) {
    pushScreenStatus(status);
    return std::make_unique<NewspaperShelf>();
}

} // namespace

TEST(NewspaperShelfTest, listsLowerCasePackagesOfBothStorages) {
    ShelvesTestScope scope;
    RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/news/daily.vqk")), "p");
    RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/news/DAILY.VQK")), "p");
    RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/news/Weekly.Vqk")), "p");
    RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/life.vqs")), "p");
    RecordsTestRoot::write(RecordsTestRoot::flash(QStringLiteral("/daily.vqk")), "p");
    RecordsTestRoot::write(RecordsTestRoot::flash(QStringLiteral("/a/b/late.vqk")), "p");
    // Opened from the life item, it is the newspaper shelf all the same.
    auto shelf = newspaperShelfTestOpen(30);
    EXPECT_EQ(6, SystemCurStatusFlag);
    EXPECT_EQ(QStringLiteral("Newspaper"), shelf->titleLabel->text());
    QStringList rows = ShelvesTestScope::rows(*shelf);
    EXPECT_EQ(3, rows.size());
    EXPECT_TRUE(rows.contains(QStringLiteral("daily.vqk /sd/news/")));
    EXPECT_TRUE(rows.contains(QStringLiteral("daily.vqk /flash/")));
    EXPECT_TRUE(rows.contains(QStringLiteral("late.vqk /flash/a/b/")));
    EXPECT_EQ(QStringLiteral("daily.vqk /sd/news/"), rows.first());
    // The list file holds the same paths for the file search.
    EXPECT_EQ(3, RecordsTestRoot::readLines(RecordPaths::packageList()).size());
}

TEST(NewspaperShelfTest, pagesAndRowKeys) {
    ShelvesTestScope scope;
    newspaperShelfTestPackages(10);
    auto shelf = newspaperShelfTestOpen();
    EXPECT_EQ(2, shelf->pageCount);
    EXPECT_EQ(QStringLiteral("1/2"), shelf->pageLabel->text());
    EXPECT_EQ(9, ShelvesTestScope::rows(*shelf).size());
    ShelvesTestScope::press(shelf.get(), 15);
    EXPECT_EQ(2, shelf->curPage);
    EXPECT_EQ(QStringLiteral("2/2"), shelf->pageLabel->text());
    EXPECT_EQ(1, ShelvesTestScope::rows(*shelf).size());
    ShelvesTestScope::press(shelf.get(), 12); // no package in that row
    EXPECT_EQ(11, shelf->curItem);
    EXPECT_EQ(1, shelf->selectedRow);
    ShelvesTestScope::press(shelf.get(), 4);
    ShelvesTestScope::press(shelf.get(), 5);
    const QString folder = RecordsTestRoot::card(QStringLiteral("/news/"));
    EXPECT_EQ(2, scope.calls().size());
    EXPECT_TRUE(scope.calls().value(0).startsWith(QStringLiteral("openPackage p")));
    EXPECT_TRUE(scope.calls().value(0).endsWith(QLatin1Char('|') + folder))
        << scope.calls().value(0).toStdString();
    EXPECT_EQ(QStringLiteral("menu 23"), scope.calls().value(1));
    ShelvesTestScope::press(shelf.get(), 14);
    EXPECT_EQ(1, shelf->curPage);
}

TEST(NewspaperShelfTest, opensAPackageFromItsOwnPath) {
    ShelvesTestScope scope;
    // The row shows "/sd/..." and a decoded name; the handler gets the
    // package's own folder and name.
    const QString cyrillic =
        QString::fromUtf8("\xd0\xb3\xd0\xb0\xd0\xb7\xd0\xb5\xd1\x82\xd0\xb0.vqk");
    RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/news/") + cyrillic), "p");
    // A name that is no UTF-8 (Latin-1 bytes written by another system)
    // cannot be named through the handler: it opens nothing rather than
    // another file.
    const QByteArray host = QFile::encodeName(RecordsTestRoot::card(QStringLiteral("/news/")));
    const QByteArray latin = "gazeta \xe9t\xe9.vqk";
    const int fd = ::open((host + latin).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    RecordsTestRoot::write(RecordsTestRoot::card(QStringLiteral("/news/gazeta \xfft\xfd.vqk")),
                           "p");
    auto shelf = newspaperShelfTestOpen();
    ASSERT_EQ(3, shelf->packageList.size());
    for (int i = 0; i < 3; ++i) {
        shelf->curItem = i + 1;
        shelf->chooseRow(i);
    }
    EXPECT_TRUE(shelf->packageList.contains(shelvesTestBytes("@sd/news/") + latin));
    EXPECT_EQ(2, scope.calls().size()) << scope.calls().join(QLatin1Char(',')).toStdString();
    for (const QString &call : scope.calls()) {
        const QString name = call.section(QLatin1Char(' '), 1).section(QLatin1Char('|'), 0, 0);
        const QString folder = call.section(QLatin1Char('|'), 1);
        EXPECT_EQ(QFile::decodeName(host), folder);
        EXPECT_TRUE(QFile::exists(folder + name)) << call.toStdString();
    }
    EXPECT_TRUE(scope.calls().contains(QStringLiteral("openPackage ") + cyrillic +
                                       QLatin1Char('|') + QFile::decodeName(host)));
}

TEST(NewspaperShelfTest, markedPackagesJoinTheFavourites) {
    ShelvesTestScope scope;
    newspaperShelfTestPackages(12);
    auto shelf = newspaperShelfTestOpen();
    // Which package stands in which row is the directory's order.
    const QList<QByteArray> list = shelf->packageList;
    const QByteArray folder = shelvesTestBytes("@sd/news");
    const auto nameOf = [&](int index) { return list[index].mid(folder.size() + 1); };
    const QByteArray known = folder + '\n' + nameOf(5) + '\n' + folder + "\n\n";
    RecordsTestRoot::write(RecordPaths::favouritesFileInfo(), known);
    shelf->selectForFavourite();
    EXPECT_FALSE(shelf->doneLabel->isHidden());
    ShelvesTestScope::press(shelf.get(), 12); // package 2
    ShelvesTestScope::press(shelf.get(), 8);  // package 6, already a favourite
    ShelvesTestScope::press(shelf.get(), 14);
    ShelvesTestScope::press(shelf.get(), 12); // package 11
    ShelvesTestScope::press(shelf.get(), 15);
    ShelvesTestScope::press(shelf.get(), 12); // package 2 again: unmarked
    EXPECT_EQ(2, shelf->selectedCount);
    ShelvesTestScope::press(shelf.get(), 10);
    EXPECT_EQ((folder + '\n' + nameOf(10) + '\n' + folder + "\n\n" + known).toStdString(),
              RecordsTestRoot::read(RecordPaths::favouritesFileInfo()).toStdString());
    EXPECT_EQ(0, shelf->selectMode);
    EXPECT_EQ(1, shelf->curPage);
    EXPECT_TRUE(scope.calls().isEmpty());
}

TEST(NewspaperShelfTest, noPackagesAndTheStatusRefresh) {
    ShelvesTestScope scope;
    auto shelf = newspaperShelfTestOpen();
    EXPECT_EQ(QStringLiteral("No File!"), shelf->pageLabel->text());
    EXPECT_TRUE(ShelvesTestScope::rows(*shelf).isEmpty());
    ShelvesTestScope::press(shelf.get(), 14);
    EXPECT_EQ(1, shelf->curPage);
    ShelvesTestScope::press(shelf.get(), 15);
    EXPECT_EQ(0, shelf->curPage);
    ShelvesTestScope::press(shelf.get(), 4);
    EXPECT_TRUE(scope.calls().isEmpty());
    UiNeedDelayFresh = 0;
    UiFreshMode = 0;
    shelf->update_slot(0);
    EXPECT_EQ(2, UiFreshMode);
    ShelvesTestScope::press(shelf.get(), 11);
    EXPECT_EQ(0, SystemCurStatusFlag);
    UiNeedDelayFresh = 0;
    UiFreshMode = 0;
    shelf->update_slot(0);
    EXPECT_EQ(0, UiFreshMode);
}
