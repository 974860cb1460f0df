/*
 * Reads the eight bytes of type and creator from a Palm database once and keeps the result in the
 * installed cache. The extension is checked first, then the cache, and the file itself is opened
 * last because that is the slow step.
 */
#include "PdbPlugin.h"

#include "KXFile.h"
#include "KXInputStream.h"
#include "PalmTypeCache.h"

namespace {

const int TypeAndCreatorOffset = 60;
const std::size_t TypeAndCreatorLength = 8;

} // namespace

PdbPlugin::~PdbPlugin() = default;

std::string PdbPlugin::fileType(const KXFile &file) {
    const std::string &extension = file.extension();
    if (extension != "prc" && extension != "pdb" && extension != "mobi") {
        return std::string();
    }
    PalmTypeCache &cache = PalmTypeCache::installed();
    const KXFile physicalFile(file.physicalFilePath());
    const std::size_t physicalSize = physicalFile.size();
    // The size belongs to the physical file and the type to file.path(), so a member of an archive
    // is judged by the size of the archive that holds it.
    const bool sizeUnchanged = cache.isFileSizeUnchanged(physicalFile.path(), physicalSize);
    const std::string cached = cache.readType(file.path());
    if (sizeUnchanged && cached.size() == TypeAndCreatorLength) {
        return cached;
    }

    KXSharedPtr<KXInputStream> stream = file.openInputStream();
    if (stream.isNull() || !stream->open()) {
        return std::string();
    }
    stream->seek(TypeAndCreatorOffset, false);
    std::string type(TypeAndCreatorLength, '\0');
    const std::size_t count = stream->read(&type[0], TypeAndCreatorLength);
    stream->close();
    // A file too short to hold the header has no type: "" matches no
    // plug-in and is read again next time.
    if (count != TypeAndCreatorLength) {
        type.clear();
    }

    if (!sizeUnchanged) {
        cache.rememberFileSize(physicalFile.path(), physicalSize);
    }
    cache.writeType(file.path(), type);
    return type;
}
