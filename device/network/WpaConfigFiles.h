#ifndef WPACONFIGFILES_H
#define WPACONFIGFILES_H

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// The wpa_supplicant configurations of the vendor folder: templates whose
// ssid and psk lines take the chosen network's name and password, every
// other line kept.
class WpaConfigFiles {
public:
    // ssid="name", or the name's bytes in hexadecimal when it holds a
    // double quote, '#', a backslash or a control character. Names are the
    // bytes the scan gave.
    static std::string ssidLine(const QByteArray &essid);
    // psk="password" with control characters removed.
    static std::string pskLine(const QString &password);

    // A template's new content: a line setting the key psk (any case, also
    // commented out) becomes the psk line, one setting ssid the ssid line;
    // every other line (scan_ssid=1 among them) stays.
    static std::string rewritten(const std::vector<std::string> &lines, const QByteArray &essid,
                                 const QString &password);

    // Rewrites wpa-psk-tkip.conf, then wpa2-psk-tkip.conf; and
    // wpa_supplicant.conf. A configuration that exists but cannot be read is
    // left as it is; a missing one becomes an empty file. New files are
    // readable by their owner only. False when some file was not written.
    static bool writePskConfigs(const QByteArray &essid, const QString &password);
    static bool writeSupplicantConfig(const QByteArray &essid, const QString &password);

    // One configuration file, as the two above do it.
    static bool rewrite(const std::string &path, const QByteArray &essid, const QString &password);
};

#endif // WPACONFIGFILES_H
