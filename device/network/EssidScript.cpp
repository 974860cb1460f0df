#include "EssidScript.h"

#include "NetworkPaths.h"
#include "NetworkTextFile.h"
#include "ShellWord.h"

#include <algorithm>
#include <cctype>

namespace {

const char essidScriptPrefix[] = "./iwconfig eth0 essid ";

bool essidScriptMentionsEssid(const std::string &line) {
    std::string lower(line);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("essid") != std::string::npos;
}

// Follows a generated line's quoting: true when a single-quoted word is
// still open at its end.
bool essidScriptQuoteOpen(const std::string &line, bool open) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (open)
            open = line[i] != '\'';
        else if (line[i] == '\\')
            ++i;
        else if (line[i] == '\'')
            open = true;
    }
    return open;
}

} // namespace

std::string EssidScript::essidLine(const QByteArray &essid) {
    return essidScriptPrefix + ShellWord::quote(essid.toStdString());
}

std::string EssidScript::rewritten(const std::vector<std::string> &lines, const QByteArray &essid) {
    const std::string line = essidLine(essid);
    std::string content;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!essidScriptMentionsEssid(lines[i])) {
            content += lines[i] + "\n";
            continue;
        }
        content += line + "\n";
        // A name with a line break spreads the line written for it over
        // several lines: its rest goes with it, so that no piece of an old
        // name stays behind as a line of its own.
        if (lines[i].compare(0, sizeof essidScriptPrefix - 1, essidScriptPrefix) != 0)
            continue;
        bool open = essidScriptQuoteOpen(lines[i], false);
        while (open && i + 1 < lines.size()) {
            ++i;
            // The line break itself is part of the quoted word.
            open = essidScriptQuoteOpen(lines[i], true);
        }
    }
    return content;
}

bool EssidScript::write(const QByteArray &essid) {
    std::vector<std::string> lines;
    if (NetworkTextFile::readLines(NetworkPaths::essidScript(), lines) ==
        NetworkTextFile::Read::Unreadable)
        return false;
    return NetworkTextFile::replace(NetworkPaths::essidScript(), rewritten(lines, essid), 0755);
}
