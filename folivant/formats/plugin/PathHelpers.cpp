#include "PathHelpers.h"

#include <cstdlib>

#include "KXFile.h"

namespace {

// Where the last name of the normalised path begins.
std::size_t nameStart(const KXFile &file) {
    const std::string &path = file.path();
    const std::string &name = file.name();
    int cut = -1;
    if (name.size() < path.size() && path[path.size() - name.size() - 1] == ':') {
        const std::size_t slash = name.rfind('/');
        cut = slash == std::string::npos ? -1 : static_cast<int>(slash);
    }
    return path.size() - name.size() + static_cast<std::size_t>(cut + 1);
}

// True when a step of the path, between '/' or ':' (the archive
// delimiter), is "..".
bool hasParentStep(const std::string &path) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find_first_of("/:", start);
        const std::size_t length = (end == std::string::npos ? path.size() : end) - start;
        if (length == 2 && path.compare(start, 2, "..") == 0) {
            return true;
        }
        if (end == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
}

} // namespace

std::string archiveEntryName(const std::string &path) {
    const KXFile file(path);
    return file.path().substr(nameStart(file));
}

std::string archiveDirectoryPrefix(const std::string &path) {
    const KXFile file(path);
    return file.path().substr(0, nameStart(file));
}

std::string decodePercentEscapes(const std::string &text) {
    std::string result;
    result.reserve(text.size());
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length;) {
        if (text[i] == '%' && i + 2 < length) {
            const char digits[3] = {text[i + 1], text[i + 2], '\0'};
            const long value = std::strtol(digits, nullptr, 16);
            result += static_cast<char>(static_cast<unsigned char>(value & 0xFF));
            i += 3;
        } else {
            result += text[i];
            ++i;
        }
    }
    return result;
}

std::string resolveBookLink(const std::string &bookPath, const std::string &target) {
    const std::string path = decodePercentEscapes(target.substr(0, target.find('#')));
    if (path.empty() || path[0] == '/' || path[0] == '~' || path.find('\0') != std::string::npos ||
        hasParentStep(path)) {
        return std::string();
    }
    return archiveDirectoryPrefix(bookPath) + path;
}

// Folders of the part of the prefix that may be climbed: the member
// folders of an archive prefix, none of a disk folder.
static int pathHelpersClimbableDepth(const std::string &directoryPrefix) {
    const std::size_t colon = directoryPrefix.rfind(':');
    if (colon == std::string::npos) {
        return 0;
    }
    int depth = 0;
    std::size_t start = colon + 1;
    while (start < directoryPrefix.size()) {
        std::size_t end = directoryPrefix.find('/', start);
        if (end == std::string::npos) {
            end = directoryPrefix.size();
        }
        const std::string segment = directoryPrefix.substr(start, end - start);
        if (segment == "..") {
            --depth;
        } else if (!segment.empty() && segment != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return depth;
}

std::string resolveInsideBook(const std::string &directoryPrefix, const std::string &reference) {
    if (reference.empty() || reference[0] == '/' || reference.find('\0') != std::string::npos) {
        return std::string();
    }
    int depth = pathHelpersClimbableDepth(directoryPrefix);
    std::size_t start = 0;
    while (start < reference.size()) {
        std::size_t end = reference.find('/', start);
        if (end == std::string::npos) {
            end = reference.size();
        }
        const std::string segment = reference.substr(start, end - start);
        if (segment == "..") {
            if (--depth < 0) {
                return std::string();
            }
        } else if (!segment.empty() && segment != ".") {
            ++depth;
        }
        start = end + 1;
    }
    return directoryPrefix + reference;
}
