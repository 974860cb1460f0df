// The network's settings and the modem's replies from untrusted bytes: the
// 3G settings file, a wpa_supplicant template and the network-name script
// rewritten for a scanned name and a typed password, the WEP script, and
// the 3G modem's dialogue fed the rest of the input as what the modem
// answers (through a named pipe at the modem's port).
#include "../support/DeviceFuzz.h"

#include "EssidScript.h"
#include "Modem3G.h"
#include "ModemExchange.h"
#include "Net3gIni.h"
#include "NetworkPaths.h"
#include "NetworkState.h"
#include "NetworkTextFile.h"
#include "ShellWord.h"
#include "WepScript.h"
#include "WpaConfigFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string &path) {
    std::vector<std::string> lines;
    NetworkTextFile::readLines(path, lines);
    return lines;
}

// The text a single-quoted shell word stands for; false when the word is
// not one quoted word.
bool unquoteShellWord(const std::string &word, std::string &text) {
    text.clear();
    bool quoted = false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        if (quoted) {
            if (c == '\'') {
                quoted = false;
            } else {
                text += c;
            }
        } else if (c == '\'') {
            quoted = true;
        } else if (c == '\\' && i + 1 < word.size() && word[i + 1] == '\'') {
            text += '\'';
            ++i;
        } else {
            return false;
        }
    }
    return !quoted;
}

// The text with every carriage return that stands before a line feed (or
// before another such return) taken out.
std::string withoutReturnsBeforeFeeds(const std::string &text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            while (!out.empty() && out.back() == '\r') {
                out.pop_back();
            }
        }
        out += c;
    }
    return out;
}

// The modem's port as a named pipe holding the replies; the pipe is
// emptied first.
void fillModemPort(const std::string &replies) {
    static int writer = -1;
    if (writer < 0) {
        const std::string port = NetworkPaths::modemPort();
        writeDeviceFuzzFile(DeviceRoot::deviceNodePath(".keep"), "");
        ::unlink(port.c_str());
        if (::mkfifo(port.c_str(), 0600) != 0) {
            __builtin_trap();
        }
        writer = ::open(port.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0) {
            __builtin_trap();
        }
    }
    char drain[4096];
    while (::read(writer, drain, sizeof drain) > 0) {
    }
    const std::size_t size = std::min<std::size_t>(replies.size(), 8192);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = ::write(writer, replies.data() + done, size - done);
        if (put <= 0) {
            break;
        }
        done += std::size_t(put);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::vector<std::string> parts = deviceFuzzParts(data, size, 5);
    const QByteArray essid(parts[2].data(), int(parts[2].size()));
    const QString password = QString::fromUtf8(essid);

    // The 3G settings: what was read is written back and read the same.
    writeDeviceFuzzFile(DeviceRoot::dataFolder() + "/net3gini", parts[0]);
    Net3gIni::Values read;
    Net3gIni::read(read);
    deviceFuzzCheck(Net3gIni::write(read));
    Net3gIni::Values again;
    Net3gIni::read(again);
    deviceFuzzCheck(again.isWifiMode == read.isWifiMode && again.searchMode == read.searchMode &&
                    again.autoSearchMode == read.autoSearchMode &&
                    again.manualSearchMode == read.manualSearchMode);

    // A template keeps its lines, whatever the name and password hold.
    const std::string config =
        writeDeviceFuzzFile(DeviceRoot::dataFolder() + "/kavitron--no-print/wpa.conf", parts[1]);
    const std::vector<std::string> lines = linesOf(config);
    const std::string rewritten = WpaConfigFiles::rewritten(lines, essid, password);
    deviceFuzzCheck(std::size_t(std::count(rewritten.begin(), rewritten.end(), '\n')) ==
                    lines.size());
    deviceFuzzCheck(WpaConfigFiles::rewrite(config, essid, password));
    deviceFuzzCheck(linesOf(config).size() == lines.size());

    // The network-name script: the name enters it as one word, and a
    // script rewritten for a name is rewritten to itself (no piece of an
    // earlier name, line breaks and all, stays behind). A line the script
    // keeps may end in carriage returns: written back before its line feed,
    // the last of them reads as part of a Windows line end the next time,
    // so the two are alike but for returns before a line feed.
    const std::string script =
        writeDeviceFuzzFile(DeviceRoot::dataFolder() + "/auto2.sh", parts[1]);
    const std::string renamed = EssidScript::rewritten(linesOf(script), essid);
    writeDeviceFuzzFile(DeviceRoot::dataFolder() + "/auto2.sh", renamed);
    deviceFuzzCheck(withoutReturnsBeforeFeeds(EssidScript::rewritten(linesOf(script), essid)) ==
                    withoutReturnsBeforeFeeds(renamed));
    std::string unquoted;
    deviceFuzzCheck(unquoteShellWord(ShellWord::quote(parts[2]), unquoted) && unquoted == parts[2]);

    std::string wep;
    const QString key = QString::fromUtf8(parts[3].data(), int(parts[3].size()));
    if (WepScript::content(key, key, key, wep)) {
        const std::string text = key.toLatin1().toStdString();
        deviceFuzzCheck(std::count(wep.begin(), wep.end(), '\n') ==
                        5 + std::count(text.begin(), text.end(), '\n'));
    }

    // The modem's dialogue over its replies, with a user who types a PIN
    // three times and then leaves.
    fillModemPort(parts[4]);
    char reply[ModemExchange::ReplySize];
    ModemExchange::Timing quick;
    quick.budgetMs = 0;
    quick.settleMs = 0;
    ModemExchange::send(NetworkPaths::modemPort(), "AT\n", reply, quick);
    deviceFuzzCheck(std::find(reply, reply + ModemExchange::ReplySize, '\0') !=
                    reply + ModemExchange::ReplySize);
    NetworkState state;
    state.net3G = 0;
    int asked = 0;
    Modem3G::Hooks hooks;
    hooks.askPin = [&asked]() { return ++asked <= 3 ? QStringLiteral("1234") : QString(); };
    hooks.wait = [](int) {};
    hooks.timing = quick;
    Modem3G modem(state, hooks);
    const int outcome = modem.connect();
    deviceFuzzCheck(outcome == 1 || outcome == 3 || outcome == 4);
    return 0;
}
