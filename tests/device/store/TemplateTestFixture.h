#ifndef TEMPLATETESTFIXTURE_H
#define TEMPLATETESTFIXTURE_H

#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePageJson.h"
#include "StoreTestServer.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

// The store window tests' common ground: an application, a page status and
// store mode put back after each test (a plain page, not online), an empty
// entry table, and a page file to write.
class TemplateTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        storeTestApplication();
        savedStatus = SystemCurStatusFlag;
        savedOnline = StoreOnlineFlag;
        SystemCurStatusFlag = 0;
        StoreOnlineFlag = 0;
        g_jsonEntryTable = JsonEntryTable();
        // A package page loaded empty would close the store on the next key.
        g_packageJsonEmpty = 0;
        // The page file another suite's download left (its folder gone)
        // would have a package page's text refused; and a package page
        // writes its ".actual" beside the page file, which must be this
        // test's folder, not the machine's /etc of the device's default.
        savedPageFile = QByteArray(StorePageFilePath);
        ASSERT_TRUE(setStorePageFilePath(dir.filePath(QStringLiteral("1.json"))));
        // A store page folder whose root is gone was left by a test that
        // did not put it back: a page window here would make it again, and
        // it would stay behind.
        if (!StorePageFolder.isEmpty()) {
            EXPECT_TRUE(QFileInfo::exists(StorePageFolder))
                << StorePageFolder.toStdString() << ": a store page folder an earlier test left";
        }
    }
    void TearDown() override {
        SystemCurStatusFlag = savedStatus;
        StoreOnlineFlag = savedOnline;
        g_jsonEntryTable = JsonEntryTable();
        g_packageJsonEmpty = 0;
        ASSERT_TRUE(setStorePageFilePath(QFile::decodeName(savedPageFile)));
    }
    // Writes a page (single quotes for double ones) as the store page file.
    void writePage(const QByteArray &document) {
        QByteArray json = document;
        json.replace('\'', '"');
        QFile file(dir.filePath(QStringLiteral("page.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        file.close();
        ASSERT_TRUE(setStorePageFilePath(file.fileName()));
    }

    int savedStatus = 0;
    int savedOnline = 0;
    QByteArray savedPageFile;
    QTemporaryDir dir;
};

#endif // TEMPLATETESTFIXTURE_H
