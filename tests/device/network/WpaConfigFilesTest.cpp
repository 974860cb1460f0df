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

// The template with its ssid and psk lines replaced, as diff would accept.
QByteArray wpaConfigFilesExpected(const QByteArray &templateText, const std::string &ssid,
                                  const std::string &psk) {
    QByteArray text = templateText;
    if (text.endsWith('\n'))
        text.chop(1);
    QByteArray out;
    for (const QByteArray &line : text.split('\n')) {
        if (line.contains("psk="))
            out += QByteArray::fromStdString(psk);
        else if (line.contains("ssid="))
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
    const std::vector<std::string> lines = {"network={",    "  #PSK=\"old\"", "\tscan_ssid=1",
                                            "  SSID=\"x\"", "ssid=1 psk=2",   "}"};
    EXPECT_EQ(WpaConfigFiles::rewritten(lines, "N", "P"),
              "network={\npsk=\"P\"\nssid=\"N\"\nssid=\"N\"\npsk=\"P\"\n}\n");
    EXPECT_EQ(WpaConfigFiles::rewritten({"network={", "}"}, "N", "P"), "network={\n}\n");
}

TEST(WpaConfigFiles, MissingUnreadableAndModes) {
    NetworkTestRoot root;
    // A missing configuration becomes an empty one, readable by its owner
    // only, while the other is still rewritten.
    QFile::remove(QString::fromStdString(NetworkPaths::wpa2PskConfig()));
    ::chmod(NetworkPaths::wpaPskConfig().c_str(), 0640);
    ASSERT_TRUE(WpaConfigFiles::writePskConfigs("N", "password"));
    EXPECT_EQ(NetworkTestRoot::read(NetworkPaths::wpa2PskConfig()), QByteArray());
    EXPECT_TRUE(NetworkTestRoot::read(NetworkPaths::wpaPskConfig()).contains("psk=\"password\""));
    struct stat info;
    ASSERT_EQ(::stat(NetworkPaths::wpa2PskConfig().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(NetworkPaths::wpaPskConfig().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // A configuration that cannot be read (here a folder in its place) is
    // never emptied or replaced.
    QFile::remove(QString::fromStdString(NetworkPaths::wpaSupplicantConfig()));
    QDir().mkpath(QString::fromStdString(NetworkPaths::wpaSupplicantConfig()));
    EXPECT_FALSE(WpaConfigFiles::writeSupplicantConfig("N", "password"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(NetworkPaths::wpaSupplicantConfig())).isDir());
}
