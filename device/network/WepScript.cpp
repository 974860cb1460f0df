#include "WepScript.h"

#include "NetworkPaths.h"
#include "NetworkTextFile.h"
#include "ShellWord.h"

bool WepScript::content(const QString &key, const QString &keyIndex, const QString &authMode,
                        std::string &script) {
    const int length = key.size();
    const std::string text = key.toLatin1().toStdString();
    std::string keyWord;
    if (length == 5 || length == 13)
        keyWord = ShellWord::quote("s:" + text);
    else if (length == 10 || length == 26)
        keyWord = ShellWord::quote(text);
    else
        return false;
    int slot = 1;
    if (keyIndex == QLatin1String("key2"))
        slot = 2;
    else if (keyIndex == QLatin1String("key3"))
        slot = 3;
    else if (keyIndex == QLatin1String("key4"))
        slot = 4;
    std::string mode;
    if (authMode == QLatin1String("Open"))
        mode = " open";
    else if (authMode == QLatin1String("Share"))
        mode = " restricted";
    else if (authMode == QLatin1String("Auto"))
        mode = " open restricted";
    script = "#!/bin/sh\ncd " + ShellWord::quote(NetworkPaths::vendorFolder() + "/") + "\n";
    script += "./iwconfig eth0 key " + keyWord + "\n";
    script += "./iwconfig eth0 key [" + std::to_string(slot) + "]\n";
    script += "./iwconfig eth0 key" + mode + "\n";
    return true;
}

bool WepScript::write(const QString &key, const QString &keyIndex, const QString &authMode) {
    std::string script;
    if (!content(key, keyIndex, authMode, script))
        return false;
    return NetworkTextFile::replace(NetworkPaths::wepScript(), script, 0700);
}
