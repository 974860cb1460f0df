#include "Net3gIni.h"

#include "NetworkPaths.h"
#include "NetworkTextFile.h"

#include <algorithm>
#include <cctype>
#include <vector>

std::string Net3gIni::content(const Values &values) {
    return "\ng_bIsWifiMod = " + std::to_string(values.isWifiMode) +
           "\ng_nSearchMod = " + std::to_string(values.searchMode) +
           "\ng_nASearchMod = " + std::to_string(values.autoSearchMode) +
           "\ng_nMSearchMod = " + std::to_string(values.manualSearchMode) + "\n";
}

bool Net3gIni::write(const Values &values) {
    return NetworkTextFile::replace(NetworkPaths::net3gSettings(), content(values), 0644);
}

void Net3gIni::read(Values &values) {
    std::vector<std::string> lines;
    const NetworkTextFile::Read result =
        NetworkTextFile::readLines(NetworkPaths::net3gSettings(), lines);
    if (result == NetworkTextFile::Read::Missing) {
        values = Values();
        return;
    }
    if (result == NetworkTextFile::Read::Unreadable)
        return;
    const std::pair<const char *, int Values::*> keys[] = {
        {"g_biswifimod", &Values::isWifiMode},
        {"g_nsearchmod", &Values::searchMode},
        {"g_nasearchmod", &Values::autoSearchMode},
        {"g_nmsearchmod", &Values::manualSearchMode},
    };
    for (const std::string &line : lines) {
        if (line.empty())
            continue;
        std::string lower(line);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const char last = line.back();
        const int value = last >= '0' && last <= '9' ? last - '0' : 0;
        for (const auto &key : keys)
            if (lower.find(key.first) != std::string::npos)
                values.*key.second = value;
    }
}
