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
    if (FcConfigParseAndLoad(config, nullptr, FcFalse) && FcConfigBuildFonts(config)) {
        FcConfigSetCurrent(config); // takes its own reference
    }
    FcConfigDestroy(config);
}

} // namespace

std::string DeviceFonts::configFile() {
    const std::string file = DeviceRoot::map("/qte/lib/fonts/fonts.conf");
    // The font library takes a relative name as one in its own folder
    // (/etc/fonts), not the working one: a device root given relative
    // would have the host's configuration and faces loaded instead.
    if (file.empty() || file[0] == '/') {
        return file;
    }
    char *const folder = ::getcwd(nullptr, 0);
    if (folder == nullptr) {
        return file;
    }
    const std::string absolute = std::string(folder) + "/" + file;
    std::free(folder);
    return absolute;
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
