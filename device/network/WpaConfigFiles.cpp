#include "WpaConfigFiles.h"

#include "NetworkPaths.h"
#include "NetworkTextFile.h"

#include <algorithm>
#include <cctype>

namespace {

bool wpaConfigFilesHas(const std::string &line, const char *text) {
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(text) != std::string::npos;
}

bool wpaConfigFilesControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

} // namespace

std::string WpaConfigFiles::ssidLine(const QByteArray &essid) {
    const std::string name = essid.toStdString();
    const bool plain = std::none_of(name.begin(), name.end(), [](char c) {
        return c == '"' || c == '#' || c == '\\' ||
               wpaConfigFilesControl(static_cast<unsigned char>(c));
    });
    if (plain)
        return "ssid=\"" + name + "\"";
    static const char digits[] = "0123456789abcdef";
    std::string line = "ssid=";
    for (unsigned char c : name) {
        line += digits[c >> 4];
        line += digits[c & 15];
    }
    return line;
}

std::string WpaConfigFiles::pskLine(const QString &password) {
    std::string value = password.toUtf8().toStdString();
    value.erase(
        std::remove_if(value.begin(), value.end(),
                       [](char c) { return wpaConfigFilesControl(static_cast<unsigned char>(c)); }),
        value.end());
    return "psk=\"" + value + "\"";
}

std::string WpaConfigFiles::rewritten(const std::vector<std::string> &lines,
                                      const QByteArray &essid, const QString &password) {
    const std::string ssid = ssidLine(essid);
    const std::string psk = pskLine(password);
    std::string content;
    for (const std::string &line : lines) {
        if (wpaConfigFilesHas(line, "psk="))
            content += psk;
        else if (wpaConfigFilesHas(line, "ssid="))
            content += ssid;
        else
            content += line;
        content += '\n';
    }
    return content;
}

bool WpaConfigFiles::rewrite(const std::string &path, const QByteArray &essid,
                             const QString &password) {
    std::vector<std::string> lines;
    if (NetworkTextFile::readLines(path, lines) == NetworkTextFile::Read::Unreadable)
        return false;
    return NetworkTextFile::replace(path, rewritten(lines, essid, password), 0600);
}

bool WpaConfigFiles::writePskConfigs(const QByteArray &essid, const QString &password) {
    const bool first = rewrite(NetworkPaths::wpaPskConfig(), essid, password);
    const bool second = rewrite(NetworkPaths::wpa2PskConfig(), essid, password);
    return first && second;
}

bool WpaConfigFiles::writeSupplicantConfig(const QByteArray &essid, const QString &password) {
    return rewrite(NetworkPaths::wpaSupplicantConfig(), essid, password);
}
