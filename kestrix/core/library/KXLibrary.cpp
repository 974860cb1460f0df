#include "KXLibrary.h"

#include "DeviceRoot.h"
#include "KXUnicodeUtil.h"

const std::string KXLibrary::FileNameDelimiter = "/";
const std::string KXLibrary::PathDelimiter = ":";
const std::string KXLibrary::EndOfLine = "\n";

std::string KXLibrary::BaseDirectory = DeviceRoot::qteShare();

namespace {

// The base folder the device root gave last; while BaseDirectory still
// holds it, the base folder follows the root, as the user folder does.
std::string &kxLibraryRootBase() {
    static std::string base = KXLibrary::BaseDirectory;
    return base;
}

void kxLibraryFollowRoot() {
    std::string &rootBase = kxLibraryRootBase();
    if (KXLibrary::BaseDirectory == rootBase) {
        rootBase = DeviceRoot::qteShare();
        KXLibrary::BaseDirectory = rootBase;
    }
}

} // namespace
std::string KXLibrary::FrameworkDirectory;
std::string KXLibrary::ApplicationName;
std::string KXLibrary::ImageDirectory;
std::string KXLibrary::ApplicationImageDirectory;
std::string KXLibrary::ApplicationDirectory;
std::string KXLibrary::UserDirectory;
std::string KXLibrary::DefaultFilesPrefix;

std::string KXLibrary::ourLanguage;
std::string KXLibrary::ourCountry;
bool KXLibrary::ourIsLocaleRead = false;
KXLibrary::LocaleReader KXLibrary::ourLocaleReader = nullptr;

void KXLibrary::initFramework() {
    kxLibraryFollowRoot();
    ourLanguage = "zh";
    FrameworkDirectory = BaseDirectory + FileNameDelimiter + "kestrix";
}

void KXLibrary::initPaths(const std::string &applicationName) {
    kxLibraryFollowRoot();
    ApplicationName = applicationName;
    const std::string pixmaps = BaseDirectory + FileNameDelimiter + "pixmaps";
    ImageDirectory = replaceApplicationName(pixmaps);
    ApplicationImageDirectory = replaceApplicationName(pixmaps + FileNameDelimiter + "Folivant");
    ApplicationDirectory = BaseDirectory + FileNameDelimiter + applicationName;
    // The doubled delimiter after the data root is the device's own; the
    // file system reads it as one.
    UserDirectory = DeviceRoot::dataRoot() + FileNameDelimiter + "." + applicationName;
    DefaultFilesPrefix = ApplicationDirectory + FileNameDelimiter + "default" + FileNameDelimiter;
}

namespace {

std::string replaceAll(const std::string &text, const std::string &from, const std::string &to) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find(from, start)) != std::string::npos;
         start = pos + from.size()) {
        result.append(text, start, pos - start);
        result += to;
    }
    result.append(text, start, std::string::npos);
    return result;
}

} // namespace

std::string KXLibrary::replaceApplicationName(const std::string &templateText) {
    static const std::string upperPlaceholder = "%APPLICATION_NAME%";
    static const std::string lowerPlaceholder = "%application_name%";
    const std::string step = replaceAll(templateText, upperPlaceholder, ApplicationName);
    return replaceAll(step, lowerPlaceholder, stringToLowerCase(ApplicationName));
}

void KXLibrary::readLocaleOnce() {
    if (!ourIsLocaleRead) {
        ourIsLocaleRead = true;
        if (ourLocaleReader != nullptr) {
            ourLocaleReader();
        }
    }
}

std::string KXLibrary::language() {
    if (ourLanguage.empty()) {
        readLocaleOnce();
    }
    if (ourLanguage.empty()) {
        ourLanguage = "en";
    }
    return ourLanguage;
}

std::string KXLibrary::country() {
    if (ourCountry.empty()) {
        readLocaleOnce();
    }
    return ourCountry;
}

void KXLibrary::setLanguage(const std::string &language) {
    ourLanguage = language;
}

void KXLibrary::setCountry(const std::string &country) {
    ourCountry = country;
}

void KXLibrary::setLocaleReader(LocaleReader reader) {
    ourLocaleReader = reader;
}

void KXLibrary::resetLocale() {
    ourLanguage.clear();
    ourCountry.clear();
    ourIsLocaleRead = false;
}
