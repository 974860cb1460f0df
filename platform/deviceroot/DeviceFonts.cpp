#include "DeviceFonts.h"

#include <fontconfig/fontconfig.h>

#include <QCoreApplication>
#include <cstdlib>

#include <unistd.h>

#include "DeviceRoot.h"

namespace {

// The toolkit's first font has the font library start itself, and that
// start parses, besides the configuration named, every template of the
// host's /usr/share/fontconfig/conf.avail (forty files, kept for the list
// only the library's command-line tools print): a sixth of the processor
// time of a short engine command, and of every book opening on the device.
// The configuration is loaded here instead, as the library would load it,
// when the application is made and before the toolkit asks for a font; the
// library then finds it current and starts no further. A file that does not
// load is left to the library's own start, which reports it and falls back
// as it always did.
// The font library takes a relative name as one in its own folder
// (/etc/fonts), not the working one: a device root given relative would
// have the host's configuration and faces loaded instead.
std::string deviceFontsAbsolute(const std::string &path) {
    if (path.empty() || path[0] == '/') {
        return path;
    }
    char *const folder = ::getcwd(nullptr, 0);
    if (folder == nullptr) {
        return path;
    }
    const std::string absolute = std::string(folder) + "/" + path;
    std::free(folder);
    return absolute;
}

// The configuration names its cache folder relative to its own folder, as
// it names its faces' folder, but the library takes a relative cache folder
// from the working folder instead: a program started anywhere but the
// device root's top would keep its cache outside the root. So the staged
// file is loaded from a small configuration that names the cache folder
// below the device root first (the library writes to the first folder it
// can), then includes the file, whose faces' folder resolves as before.
std::string fontConfigurationXmlText(const std::string &text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void loadFontConfiguration() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    FcConfig *config = FcConfigCreate();
    if (config == nullptr) {
        return;
    }
    // The file the library itself would load (use() names the device's,
    // unless the environment named one first), and the cache folder of the
    // device root that holds it, as its own relative name means.
    const char *named = std::getenv("FONTCONFIG_FILE");
    const std::string file =
        deviceFontsAbsolute(named != nullptr && *named != '\0' ? named : DeviceFonts::configFile());
    const std::string staged = "/qte/lib/fonts/fonts.conf";
    const bool inRoot = file.size() > staged.size() &&
                        file.compare(file.size() - staged.size(), staged.size(), staged) == 0;
    const std::string cache = inRoot
                                  ? file.substr(0, file.size() - staged.size()) + "/tmp/fontconfig"
                                  : deviceFontsAbsolute(DeviceRoot::map("/tmp/fontconfig"));
    const std::string wrapper = "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" +
                                fontConfigurationXmlText(cache) + "</cachedir><include>" +
                                fontConfigurationXmlText(file) + "</include></fontconfig>\n";
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(wrapper.c_str()),
                                       FcFalse) &&
        FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config); // takes its own reference
    }
    FcConfigDestroy(config);
}

} // namespace

std::string DeviceFonts::configFile() {
    return deviceFontsAbsolute(DeviceRoot::map("/qte/lib/fonts/fonts.conf"));
}

void DeviceFonts::use() {
    setenv("FONTCONFIG_FILE", configFile().c_str(), 0);
    // Once an application exists the toolkit may hold fonts of the
    // library's own configuration, which replacing it would pull from
    // under them.
    static bool registered = false;
    if (!registered && QCoreApplication::instance() == nullptr) {
        registered = true;
        qAddPreRoutine(&loadFontConfiguration);
    }
}

bool DeviceFonts::faceFile(const std::string &family, std::string &path, int &index) {
    FcPattern *const pattern = FcPatternCreate();
    if (pattern == nullptr) {
        return false;
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *const match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return false;
    }
    FcChar8 *file = nullptr;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                       FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch;
    if (found) {
        path = reinterpret_cast<const char *>(file);
    }
    FcPatternDestroy(match);
    return found;
}
