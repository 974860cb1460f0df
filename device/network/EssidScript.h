#ifndef ESSIDSCRIPT_H
#define ESSIDSCRIPT_H

#include <QByteArray>

#include <string>
#include <vector>

// /data/auto2.sh, the script that sets the network name of the Wi-Fi
// interface: every line that mentions essid (in any case) becomes the
// network-name line, every other line stays as it is.
class EssidScript {
public:
    // The network-name line (without its line feed): the iwconfig of the
    // script's working folder, interface eth0, the name as one word. Names
    // are the bytes the scan gave, whatever their encoding.
    static std::string essidLine(const QByteArray &essid);

    // The script's new lines from its present ones.
    static std::string rewritten(const std::vector<std::string> &lines, const QByteArray &essid);

    // Rewrites the script for the name. A script that exists but cannot be
    // read is left alone (false); a missing one becomes the network-name
    // line's absence: an empty script, as before.
    static bool write(const QByteArray &essid);
};

#endif // ESSIDSCRIPT_H
