/*
 * Reads a configuration into lines, swaps those whose key is ssid or psk, and puts the result in
 * the file's place. The two public writers differ only in the paths they hand to rewrite(), which
 * has rewritten() build the whole content in memory before anything is written. No state is kept
 * between calls.
 */
#include "WpaConfigFiles.h"

#include "NetworkPaths.h"
#include "NetworkTextFile.h"

#include <algorithm>
#include <cctype>

namespace {

// The key a configuration line sets: the name before its "=", blanks
// around it and a comment sign before it dropped, in lower case; empty for
// a line that sets nothing. Only a line whose key is psk or ssid is the
// password or the name line: scan_ssid=1 is neither, and a quoted name
// holding "psk=" is still the name line.
std::string wpaConfigFilesKey(const std::string &line) {
    size_t start = line.find_first_not_of(" \t");
    // One comment sign is stepped over, so "# PSK = x" has its key at position 2 and gives "psk";
    // in "##psk=x" the second sign stays in the key, which then matches nothing.
    if (start != std::string::npos && line[start] == '#')
        start = line.find_first_not_of(" \t", start + 1);
    const size_t equals = line.find('=');
    if (start == std::string::npos || equals == std::string::npos || equals < start)
        return std::string();
    std::string key = line.substr(start, equals - start);
    // For an empty key, as in "=x", find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // call stays valid.
    key.erase(key.find_last_not_of(" \t") + 1);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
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
    // Taken as unsigned, a byte of 0x80 or more still gives indexes from 0 to 15. The name "a#",
    // bytes 61 and 23, becomes ssid=6123, without quotes.
    for (unsigned char c : name) {
        line += digits[c >> 4];
        line += digits[c & 15];
    }
    return line;
}

std::string WpaConfigFiles::pskLine(const QString &password) {
    std::string value = password.toUtf8().toStdString();
    // A line break left in the password would end the psk line early and begin another line of the
    // configuration.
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
        const std::string key = wpaConfigFilesKey(line);
        // Lines are replaced where they stand and none is added: a template without a psk line
        // comes out without one.
        if (key == "psk")
            content += psk;
        else if (key == "ssid")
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
    // Both files are tried even when the first fails; with the calls inside the && the second
    // would then be skipped.
    const bool first = rewrite(NetworkPaths::wpaPskConfig(), essid, password);
    const bool second = rewrite(NetworkPaths::wpa2PskConfig(), essid, password);
    return first && second;
}

bool WpaConfigFiles::writeSupplicantConfig(const QByteArray &essid, const QString &password) {
    return rewrite(NetworkPaths::wpaSupplicantConfig(), essid, password);
}
