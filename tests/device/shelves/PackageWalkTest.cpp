#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

#include "../records/RecordsTestRoot.h"
#include "DeviceRoot.h"
#include "PackageWalk.h"
#include "RecordPaths.h"
#include "ShelvesTestSupport.h"

namespace {

// The list GNU find prints for the two storages, with the device root cut
// off each path, so that it reads as device paths.
QByteArray packageWalkTestFind(const QStringList &nameTest) {
    QProcess find;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    find.setProcessEnvironment(env);
    QStringList arguments{RecordsTestRoot::card() + QLatin1Char('/'),
                          RecordsTestRoot::flash() + QLatin1Char('/'), QStringLiteral("-type"),
                          QStringLiteral("f")};
    find.start(QStringLiteral("find"), arguments + nameTest);
    find.waitForFinished(-1);
    QByteArray out = find.readAllStandardOutput();
    out.replace(QByteArray::fromStdString(DeviceRoot::root()), QByteArray());
    return out;
}

QByteArray packageWalkTestJoined(const QList<QByteArray> &paths) {
    QByteArray text;
    for (const QByteArray &path : paths) {
        text += path + '\n';
    }
    return text;
}

// Drops the lines holding the name with a line break (find prints it over
// two lines).
QByteArray packageWalkTestWithoutBreak(QByteArray text) {
    const QByteArray broken = "evening\nedition.vqk\n";
    const int at = text.indexOf(broken);
    if (at >= 0) {
        const int start = text.lastIndexOf('\n', at) + 1;
        text.remove(start, at + broken.size() - start);
    }
    return text;
}

void packageWalkTestTree() {
    const QByteArray none;
    for (const QString &path :
         {RecordsTestRoot::card("/news/daily.vqk"), RecordsTestRoot::card("/news/WEEKLY.VQK"),
          RecordsTestRoot::card("/news/Monthly.Vqk"), RecordsTestRoot::card("/news/notes.txt"),
          RecordsTestRoot::card("/news/deep/er/est/late.vqk"),
          RecordsTestRoot::card("/news/evening\nedition.vqk"), RecordsTestRoot::card("/top.vqk"),
          RecordsTestRoot::card("/life/garden.vqs"), RecordsTestRoot::card("/QuilloVQC/r.PDF"),
          RecordsTestRoot::card("/fin/market.VQC"), RecordsTestRoot::flash("/daily.vqk"),
          RecordsTestRoot::flash("/a/b/c.VQK"), RecordsTestRoot::flash("/QuilloVQC/x/y.pdf"),
          RecordsTestRoot::flash("/a.vqk.bak"), RecordsTestRoot::card("/vqk")}) {
        RecordsTestRoot::write(path, none);
    }
    QDir().mkpath(RecordsTestRoot::card("/folder.vqk"));
    // A link loop and links to packages: never followed or listed.
    ASSERT_EQ(0, symlink("..", RecordsTestRoot::card("/news/deep/loop").toLocal8Bit().constData()));
    ASSERT_EQ(0, symlink("../news/daily.vqk",
                         RecordsTestRoot::card("/life/linked.vqk").toLocal8Bit().constData()));
}

} // namespace

TEST(PackageWalkTest, listsWhatFindListsInItsOrder) {
    RecordsTestRoot root;
    packageWalkTestTree();
    struct Case {
        PackageWalk::Letters letters;
        const char *findTest;
    };
    for (const Case &c : {Case{PackageWalk::Letters::AnyCase, "-iname"},
                          Case{PackageWalk::Letters::LowerCase, "-name"}}) {
        const QList<QByteArray> walked =
            PackageWalk::walkStorages({QByteArrayLiteral(".vqk")}, c.letters);
        const QByteArray found =
            packageWalkTestFind({QString::fromLatin1(c.findTest), QStringLiteral("*.vqk")});
        ASSERT_TRUE(found.contains("evening\nedition.vqk")) << c.findTest;
        EXPECT_EQ(packageWalkTestWithoutBreak(found).toStdString(),
                  packageWalkTestJoined(walked).toStdString())
            << c.findTest;
    }
    // The newspaper shelf's lower-case list holds no upper-case package.
    const QList<QByteArray> lower =
        PackageWalk::walkStorages({QByteArrayLiteral(".vqk")}, PackageWalk::Letters::LowerCase);
    EXPECT_EQ(4, lower.size());
    for (const QByteArray &path : lower) {
        EXPECT_TRUE(path.endsWith(".vqk")) << path.toStdString();
        EXPECT_TRUE(path.startsWith(shelvesTestBytes("@sd/")) ||
                    path.startsWith(shelvesTestBytes("@flash/")))
            << path.toStdString();
    }
}

TEST(PackageWalkTest, shelfKindsAndTheListFile) {
    RecordsTestRoot root;
    packageWalkTestTree();
    struct Case {
        int status;
        QList<QByteArray> expected;
    };
    const QList<Case> cases{
        {30, {shelvesTestBytes("@sd/life/garden.vqs")}},
        {29,
         {shelvesTestBytes("@sd/fin/market.VQC"), shelvesTestBytes("@sd/QuilloVQC/r.PDF"),
          shelvesTestBytes("@flash/QuilloVQC/x/y.pdf")}},
        {1, {}},
    };
    for (const Case &c : cases) {
        QFile::remove(RecordPaths::packageList());
        EXPECT_EQ(c.expected, PackageWalk::rebuildList(c.status, PackageWalk::Letters::AnyCase))
            << c.status;
        EXPECT_EQ(c.status == 1 ? QByteArray("<missing>") : packageWalkTestJoined(c.expected),
                  RecordsTestRoot::read(RecordPaths::packageList()))
            << c.status;
    }
    // No storage at all: an empty list replaces the old one.
    QDir(RecordsTestRoot::card()).removeRecursively();
    QDir(RecordsTestRoot::flash()).removeRecursively();
    EXPECT_TRUE(PackageWalk::rebuildList(6, PackageWalk::Letters::LowerCase).isEmpty());
    EXPECT_EQ(QByteArray(), RecordsTestRoot::read(RecordPaths::packageList()));
}
