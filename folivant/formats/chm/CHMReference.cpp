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
    std::size_t climbs = 0;
    while (ref.compare(3 * climbs, 3, "../") == 0) {
        ++climbs;
    }
    // Each "../" takes one folder off the base. A link that climbs past the
    // book's top folder is read from there (climbing stops at the base's
    // first character) rather than lost: whatever it names is still a
    // member of this container.
    std::size_t keep = base.size();
    for (std::size_t climbed = 0; climbed < climbs && keep > 1; ++climbed) {
        const std::size_t slash = base.rfind('/', keep - 2);
        keep = slash == std::string::npos ? 0 : slash + 1;
    }
    return base.substr(0, keep) + ref.substr(3 * climbs);
}
