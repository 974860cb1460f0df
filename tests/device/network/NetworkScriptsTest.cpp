#include "EssidScript.h"
#include "NetworkTestRoot.h"
#include "WepScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using NetworkScriptsRuns = std::vector<std::vector<std::string>>;

mode_t networkScriptsMode(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Texts that would end a word, start a command or substitute one when they
// reached a shell line unquoted.
const char *const networkScriptsHostile[] = {"'", "\"", "$", "`", ";", "\n", "\\", "$(reboot)"};

} // namespace

TEST(WepScript, KeysReachIwconfigAsExactlyOneWord) {
    struct Case {
        std::string key;
        const char *index;
        const char *mode;
        std::string keyArgument;
        const char *slot;
        std::vector<std::string> modeWords;
    } cases[] = {
        {"abcde", "key1", "Open", "s:abcde", "[1]", {"open"}},
        {"a'b$c", "Key1", "Share", "s:a'b$c", "[1]", {"restricted"}},
        {"`id`;x\"y\nz\\'$", "key2", "Auto", "s:`id`;x\"y\nz\\'$", "[2]", {"open", "restricted"}},
        {"0123456789", "key3", "Open", "0123456789", "[3]", {"open"}},
        {"0123456789abcdef0123456789", "key4", "other", "0123456789abcdef0123456789", "[4]", {}},
        {"$(reboot)';`x`\n;ls'\"\\$HOME",
         "KEY4",
         "open",
         "$(reboot)';`x`\n;ls'\"\\$HOME",
         "[1]",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        NetworkTestRoot root;
        ASSERT_TRUE(WepScript::write(QString::fromLatin1(c.key.c_str()),
                                     QString::fromLatin1(c.index), QString::fromLatin1(c.mode)));
        EXPECT_EQ(networkScriptsMode(NetworkPaths::wepScript()), 0700u);
        ASSERT_EQ(NetworkTestRoot::runScript(NetworkPaths::wepScript()), 0);
        std::vector<std::string> modeRun = {"eth0", "key"};
        modeRun.insert(modeRun.end(), c.modeWords.begin(), c.modeWords.end());
        const NetworkScriptsRuns expected = {
            {"eth0", "key", c.keyArgument}, {"eth0", "key", c.slot}, modeRun};
        EXPECT_EQ(NetworkTestRoot::iwconfigRuns(), expected);
    }
}

TEST(WepScript, WrongKeyLengthLeavesTheScriptAsItWas) {
    NetworkTestRoot root;
    ASSERT_TRUE(WepScript::write("abcde", "key1", "Open"));
    ::chmod(NetworkPaths::wepScript().c_str(), 0750);
    const QByteArray before = NetworkTestRoot::read(NetworkPaths::wepScript());
    for (const char *key :
         {"", "abcd", "abcdef", "012345678", "01234567890", "0123456789abcdef012345678"}) {
        EXPECT_FALSE(WepScript::write(QString::fromLatin1(key), "key2", "Share")) << key;
        EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::wepScript()), before) << key;
    }
    // A rewrite keeps the mode the script has, but no more than its
    // owner's: the script holds the key.
    ASSERT_TRUE(WepScript::write("abcdefghijklm", "key2", "Share"));
    EXPECT_EQ(networkScriptsMode(NetworkPaths::wepScript()), 0700u);
    ::chmod(NetworkPaths::wepScript().c_str(), 0500);
    ASSERT_TRUE(WepScript::write("abcdefghijklm", "key2", "Share"));
    EXPECT_EQ(networkScriptsMode(NetworkPaths::wepScript()), 0500u);
}

TEST(EssidScript, NamesReachIwconfigAsExactlyOneWordAndOtherLinesStay) {
    std::vector<std::string> names = {"Home", "", "caf\xc3\xa9 net", "a b  c"};
    for (const char *hostile : networkScriptsHostile)
        names.push_back(std::string("x") + hostile + "y");
    names.push_back("'\n'; reboot; '\n");
    NetworkTestRoot root;
    const QByteArray original = NetworkTestRoot::read(NetworkPaths::essidScript());
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(EssidScript::write(QByteArray::fromStdString(name)));
        QFile::remove(QString::fromStdString(NetworkPaths::vendorFolder() + "/iwconfig.log"));
        ASSERT_EQ(NetworkTestRoot::runScript(NetworkPaths::essidScript()), 0);
        const NetworkScriptsRuns expected = {{"eth0", "essid", name}};
        EXPECT_EQ(NetworkTestRoot::iwconfigRuns(), expected);
        // Every other line byte for byte, however many names came before.
        QByteArray script = NetworkTestRoot::read(NetworkPaths::essidScript());
        const QByteArray line =
            QByteArray::fromStdString(EssidScript::essidLine(QByteArray::fromStdString(name)));
        script.replace(line, "./iwconfig eth0 essid 'network'");
        EXPECT_EQ(script, original);
    }
}

TEST(EssidScript, RewriteRules) {
    struct Case {
        const char *before;
        const char *after;
    } cases[] = {
        {"#!/bin/sh\n# set the ESSID\ncd x\niwconfig eth0 essid old\n",
         "#!/bin/sh\n./iwconfig eth0 essid 'N'\ncd x\n./iwconfig eth0 essid 'N'\n"},
        {"a\r\nb\nEssid=1", "a\nb\n./iwconfig eth0 essid 'N'\n"},
        {"", ""},
        {"x\n\n\ny", "x\n\n\ny\n"},
    };
    for (const Case &c : cases) {
        NetworkTestRoot root;
        NetworkTestRoot::writeFile(NetworkPaths::essidScript(), c.before);
        ::chmod(NetworkPaths::essidScript().c_str(), 0711);
        ASSERT_TRUE(EssidScript::write("N"));
        EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::essidScript()).toStdString(), c.after)
            << c.before;
        EXPECT_EQ(networkScriptsMode(NetworkPaths::essidScript()), 0711u);
    }
}

TEST(EssidScript, UnreadableScriptIsLeftAlone) {
    NetworkTestRoot root;
    const std::string script = NetworkPaths::essidScript();
    if (::geteuid() != 0) {
        const QByteArray before = NetworkTestRoot::read(script);
        ::chmod(script.c_str(), 0300);
        EXPECT_FALSE(EssidScript::write("Other"));
        ::chmod(script.c_str(), 0700);
        EXPECT_EQ(NetworkTestRoot::read(script), before);
    }
    // Something that opens but cannot be read as a file.
    QFile::remove(QString::fromStdString(script));
    QDir().mkpath(QString::fromStdString(script));
    EXPECT_FALSE(EssidScript::write("Other"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(script)).isDir());
}
