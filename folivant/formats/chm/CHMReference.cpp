#include "CHMReference.h"

#include "PathHelpers.h"

std::string resolveCHMReference(const std::string &base, const std::string &reference) {
    std::string ref = decodePercentEscapes(reference);
    if (!ref.empty() && ref[0] == '/') {
        return ref;
    }
    const std::size_t marker = ref.rfind("::");
    if (marker != std::string::npos) {
        return ref.substr(marker + 2);
    }
    std::string folder = base;
    while (ref.compare(0, 3, "../") == 0) {
        ref.erase(0, 3);
        // base ends with "/": drop its last folder.
        if (folder.size() <= 1) {
            return std::string();
        }
        const std::size_t slash = folder.rfind('/', folder.size() - 2);
        folder.erase(slash == std::string::npos ? 0 : slash + 1);
    }
    return folder + ref;
}
