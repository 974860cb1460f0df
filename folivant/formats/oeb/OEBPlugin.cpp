/*
 * Turns an ePub, oebzip or bare opf file into metadata, a text model or a cover. Each of the three
 * reading calls first reduces the book's path to its package path through locatePackageFile and
 * hands that to a reader made for that one call. When no package is found the reader is still
 * called, with an empty path. The metadata call also fills in a missing language from the
 * interface language.
 */
#include "OEBPlugin.h"

#include <vector>

#include "BookModel.h"
#include "FormatBookHooks.h"
#include "FormatModelSource.h"
#include "InputStreamLock.h"
#include "KXBookModelHooks.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXImage.h"
#include "KXInputStream.h"
#include "KXLogger.h"
#include "KXStringUtil.h"
#include "OEBBookReader.h"
#include "OEBCoverReader.h"
#include "OEBMetaInfoReader.h"
#include "ReadingPassState.h"

namespace {

const std::string OEBPluginOpf = "opf";
const std::string OEBPluginOebZip = "oebzip";
const std::string OEBPluginEpub = "epub";

} // namespace

bool OEBPlugin::hasEmbeddedMetaInfo() const {
    return true;
}

bool OEBPlugin::acceptsFile(const KXFile &file) const {
    const std::string &extension = file.extension();
    return extension == OEBPluginOpf || extension == OEBPluginOebZip || extension == OEBPluginEpub;
}

const std::string &OEBPlugin::iconName() const {
    // Allocated once and not freed, so the returned reference stays valid even while static
    // objects are destroyed at exit.
    static const std::string *const icon = new std::string("oeb");
    return *icon;
}

std::string OEBPlugin::locatePackageFile(const std::string &path) {
    KXFile file(path);
    if (file.extension() == OEBPluginOpf) {
        return path;
    }
    const KXLogger &logger = KXLogger::Instance();
    logger.println("epub", "Looking for opf file in " + path);
    // The archive type is set by hand before the directory is opened, so the file is treated as a
    // zip whatever its extension.
    file.forceArchiveType(KXFile::ZIP);
    KXSharedPtr<KXDir> directory = file.openDirectory(false);
    if (directory.isNull()) {
        logger.println("epub", "Couldn't open zip archive");
        return std::string();
    }
    std::vector<std::string> names;
    directory->collectFiles(names, false);
    for (const std::string &name : names) {
        logger.println("epub", "Item: " + name);
        if (stringEndsWith(name, ".opf")) {
            return directory->itemPath(name);
        }
    }
    logger.println("epub", "Opf file not found");
    return std::string();
}

std::string OEBPlugin::languageForInterface(int index) {
    static const char *const codes[] = {"zh", "tw", "du",  "en", "en", "fr",
                                        "de", "it", "por", "",   "ru", "sp"};
    // Index 0 gives "zh" and 10 gives "ru"; index 9 and values outside 0 to 11, such as the -1
    // used when no hook is installed, give "".
    return index >= 0 && index < 12 ? codes[index] : "";
}

bool OEBPlugin::readDescription(BookRecord &book) const {
    const std::string path = KXBookModelHooks::filePathOf(&book);
    const KXSharedPtr<KXInputStream> stream = KXFile(path).openInputStream();
    bool result;
    {
        OEBMetaInfoReader reader(book);
        result = reader.readMetaInfo(locatePackageFile(path));
    }
    // A language already in the record wins; the interface language fills in only after a
    // successful read that left none, and not while DocStateLoadingFlag is set.
    if (DocStateLoadingFlag == 0 && result && KXBookModelHooks::languageOf(&book).empty()) {
        const ReadingPassHooks &hooks = ReadingPassHooks::installed();
        const int index =
            hooks.interfaceLanguageIndex != nullptr ? hooks.interfaceLanguageIndex() : -1;
        FormatBookHooks::storeLanguage(book, languageForInterface(index));
    }
    return result;
}

bool OEBPlugin::readModel(BookModel &model) const {
    const std::string path = FormatModelSource::pathOf(model);
    if (BookPartlyRead == 0) {
        model.addUserData("inputStreamLock", KXSharedPtr<KXUserData>(new InputStreamLock(
                                                 KXFile(path).openInputStream())));
    }
    OEBBookReader reader(model);
    return reader.readBook(locatePackageFile(path));
}

KXSharedPtr<KXImage> OEBPlugin::coverImage(const BookRecord &book) const {
    OEBCoverReader reader;
    return reader.readCover(locatePackageFile(KXBookModelHooks::filePathOf(&book)));
}
