/*
 * Checks the Qt file system manager's conversion of local 8-bit file names to UTF-8, which follows
 * the process-wide locale codec that a scoped guard swaps, and its handling of plain paths.
 */
#include <gtest/gtest.h>

#include <QTextCodec>
#include <string>

#include "KXQtFSManager.h"

namespace {

// Restores the toolkit's codec for local 8-bit text.
class LocaleCodec {
public:
    // The old codec is saved before the body replaces it, so guards can nest.
    explicit LocaleCodec(const char *name) : mySaved(QTextCodec::codecForLocale()) {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
    }
    ~LocaleCodec() { QTextCodec::setCodecForLocale(mySaved); }

private:
    QTextCodec *mySaved;
};

TEST(KXQtFSManagerTest, ConvertsLocalFileNamesToUtf8) {
    const KXQtFSManager manager;
    EXPECT_EQ(manager.convertFilenameToUtf8(""), "");
    {
        const LocaleCodec latin1("ISO-8859-1");
        // Latin-1 byte E9 is U+00E9, which UTF-8 writes as C3 A9.
        EXPECT_EQ(manager.convertFilenameToUtf8("caf\xE9.txt"), "caf\xC3\xA9.txt");
        // Up to the first NUL, as the toolkit reads a C string.
        EXPECT_EQ(manager.convertFilenameToUtf8(std::string("ab\0cd", 5)), "ab");
    }
    {
        const LocaleCodec utf8("UTF-8");
        EXPECT_EQ(manager.convertFilenameToUtf8("\xE4\xB9\xA6.txt"), "\xE4\xB9\xA6.txt");
    }
}

TEST(KXQtFSManagerTest, IsAFullFileSystemManager) {
    const KXQtFSManager manager;
    // The parent of an archive member is the archive itself.
    EXPECT_EQ(manager.parentPath("/m/a.zip:b"), "/m/a.zip");
    EXPECT_EQ(manager.rootDirectoryPath(), "/");
    EXPECT_FALSE(manager.fileInfo("").exists);
}

} // namespace
