#ifndef WEPSCRIPT_H
#define WEPSCRIPT_H

#include <QString>

#include <string>

// wep.sh in the vendor folder: sets the WEP key, the key slot and the
// authentication mode of the Wi-Fi interface through the iwconfig beside
// it.
class WepScript {
public:
    // The script for the key (5 or 13 characters as text, 10 or 26 as
    // hexadecimal), the key slot ("key2" to "key4"; anything else is slot 1)
    // and the mode ("Open", "Share", "Auto"; anything else sets none). False
    // for a key of any other length.
    static bool content(const QString &key, const QString &keyIndex, const QString &authMode,
                        std::string &script);

    // Writes the script (a new one readable and runnable by its owner
    // only). False, and the old script unchanged, for a key of a wrong
    // length or a failed write.
    static bool write(const QString &key, const QString &keyIndex, const QString &authMode);
};

#endif // WEPSCRIPT_H
