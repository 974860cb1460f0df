#include "WpaConfigFiles.h"
#include "NetworkTestRoot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace {

// The bytes of a text in the form od -An -tx1 prints them, spaces and line
// ends taken out.
std::string wpaConfigFilesOd(const std::string &text) {
    const std::string input = NetworkPaths::vendorFolder() + "/od-input";
    NetworkTestRoot::writeFile(input, QByteArray::fromStdString(text));
    const std::string output = NetworkPaths::vendorFolder() + "/od-output";
    const std::string script = NetworkPaths::vendorFolder() + "/od.sh";
    NetworkTestRoot::writeFile(
        script, QByteArray::fromStdString("od -An -tx1 '" + input + "' > '" + output + "'\n"));
    if (NetworkTestRoot::runScript(script) != 0)
        return "od failed";
    std::string hex;
    for (char c : NetworkTestRoot::read(output).toStdString())
        if (c != ' ' && c != '\n')
            hex += c;
    return hex;
}

// The template with its ssid and psk lines (those that set these keys,
// indented or not) replaced, as diff would accept.
QByteArray wpaConfigFilesExpected(const QByteArray &templateText, const std::string &ssid,
                                  const std::string &psk) {
    QByteArray text = templateText;
    if (text.endsWith('\n'))
        text.chop(1);
    QByteArray out;
    for (const QByteArray &line : text.split('\n')) {
        if (line.trimmed().startsWith("psk="))
            out += QByteArray::fromStdString(psk);
        else if (line.trimmed().startsWith("ssid="))
            out += QByteArray::fromStdString(ssid);
        else
            out += line;
        out += '\n';
    }
    return out;
}

} // namespace

TEST(WpaConfigFiles, TemplatesChangeOnlyInTheirSsidAndPskLines) {
    struct Case {
        const char *essid;
        const char *password;
        bool hex;
        const char *psk;
    } cases[] = {
        {"Home", "secret password", false, "psk=\"secret password\""},
        {"caf\xc3\xa9 'x' $y `z`;", "pa\"ss#wo\\rd'", false, "psk=\"pa\"ss#wo\\rd'\""},
        {"say \"hi\"", "line\nbreak\ttab\r", true, "psk=\"linebreaktab\""},
        {"a#b", "", true, "psk=\"\""},
        {"back\\slash", "x", true, "psk=\"x\""},
        {"new\nline", "x", true, "psk=\"x\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.essid);
        NetworkTestRoot root;
        const QByteArray psk1 = NetworkTestRoot::read(NetworkPaths::wpaPskConfig());
        const QByteArray psk2 = NetworkTestRoot::read(NetworkPaths::wpa2PskConfig());
        const QByteArray supplicant = NetworkTestRoot::read(NetworkPaths::wpaSupplicantConfig());
        const QByteArray essid(c.essid);
        ASSERT_TRUE(WpaConfigFiles::writePskConfigs(essid, QString::fromUtf8(c.password)));
        ASSERT_TRUE(WpaConfigFiles::writeSupplicantConfig(essid, QString::fromUtf8(c.password)));
        const std::string ssid =
            c.hex ? "ssid=" + wpaConfigFilesOd(c.essid) : std::string("ssid=\"") + c.essid + "\"";
        EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::wpaPskConfig()).toStdString(),
                  wpaConfigFilesExpected(psk1, ssid, c.psk).toStdString());
        EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::wpa2PskConfig()).toStdString(),
                  wpaConfigFilesExpected(psk2, ssid, c.psk).toStdString());
        EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::wpaSupplicantConfig()).toStdString(),
                  wpaConfigFilesExpected(supplicant, ssid, c.psk).toStdString());
    }
}

TEST(WpaConfigFiles, LineRules) {
    // Lines are matched by the key they set, in any case, commented out or
    // not; a key that only ends in ssid, or a value holding "psk=", is not
    // the key.
    const std::vector<std::string> lines = {
        "network={",    "  #PSK=\"old\"", "\tscan_ssid=1", "  SSID=\"x\"",
        "ssid=1 psk=2", "ssid=\"psk=1\"", "bssid=00:11",   "}"};
    EXPECT_EQ(WpaConfigFiles::rewritten(lines, "N", "P"),
              "network={\npsk=\"P\"\n\tscan_ssid=1\nssid=\"N\"\nssid=\"N\"\nssid=\"N\"\n"
              "bssid=00:11\n}\n");
    EXPECT_EQ(WpaConfigFiles::rewritten({"network={", "}"}, "N", "P"), "network={\n}\n");
}

TEST(WpaConfigFiles, RepeatedJoinsKeepOneSsidLine) {
    // The shipped templates hold scan_ssid=1: joins used to turn it into a
    // second ssid line, and a network named psk=1 lost its ssid line at the
    // second join. Each template keeps exactly one ssid and one psk line,
    // and its scan_ssid line, whatever was joined before.
    NetworkTestRoot root;
    for (const char *essid : {"psk=1", "psk=1", "scan_ssid=1", "Home"}) {
        SCOPED_TRACE(essid);
        ASSERT_TRUE(WpaConfigFiles::writePskConfigs(essid, "password"));
        ASSERT_TRUE(WpaConfigFiles::writeSupplicantConfig(essid, "password"));
        for (const std::string &path : {NetworkPaths::wpaPskConfig(), NetworkPaths::wpa2PskConfig(),
                                        NetworkPaths::wpaSupplicantConfig()}) {
            SCOPED_TRACE(path);
            const QByteArray text = NetworkTestRoot::read(path);
            int ssid = 0, psk = 0, scan = 0;
            for (const QByteArray &line : text.split('\n')) {
                ssid += line == "ssid=\"" + QByteArray(essid) + "\"";
                psk += line == "psk=\"password\"";
                scan += line.trimmed() == "scan_ssid=1";
            }
            EXPECT_EQ(ssid, 1);
            EXPECT_EQ(psk, 1);
            EXPECT_EQ(text.count("ssid="),
                      1 + scan + (QByteArray(essid).contains("ssid=") ? 1 : 0));
            EXPECT_EQ(scan, path == NetworkPaths::wpaSupplicantConfig() ? 0 : 1);
        }
    }
}

TEST(WpaConfigFiles, MissingUnreadableAndModes) {
    NetworkTestRoot root;
    // A missing configuration becomes an empty one, readable by its owner
    // only, while the other is still rewritten; one that was readable by
    // others (as the shipped templates are) is no longer once the password
    // is in it.
    QFile::remove(QString::fromStdString(NetworkPaths::wpa2PskConfig()));
    ::chmod(NetworkPaths::wpaPskConfig().c_str(), 0644);
    ::chmod(NetworkPaths::wpaSupplicantConfig().c_str(), 0400);
    ASSERT_TRUE(WpaConfigFiles::writePskConfigs("N", "password"));
    EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::wpa2PskConfig()), QByteArray());
    EXPECT_TRUE(NetworkTestRoot::read(NetworkPaths::wpaPskConfig()).contains("psk=\"password\""));
    struct stat info;
    ASSERT_EQ(::stat(NetworkPaths::wpa2PskConfig().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(NetworkPaths::wpaPskConfig().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Rights narrower than the owner's reading and writing stay narrow.
    ASSERT_TRUE(WpaConfigFiles::writeSupplicantConfig("N", "password"));
    ASSERT_EQ(::stat(NetworkPaths::wpaSupplicantConfig().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0400u);
    // A configuration that cannot be read (here a folder in its place) is
    // never emptied or replaced.
    QFile::remove(QString::fromStdString(NetworkPaths::wpaSupplicantConfig()));
    QDir().mkpath(QString::fromStdString(NetworkPaths::wpaSupplicantConfig()));
    EXPECT_FALSE(WpaConfigFiles::writeSupplicantConfig("N", "password"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(NetworkPaths::wpaSupplicantConfig())).isDir());
}
