#include "KXOptionCategory.h"

#include <set>

const std::string KXOptionCategory::None;
const std::string KXOptionCategory::Ui = "ui";
const std::string KXOptionCategory::Options = "options";
const std::string KXOptionCategory::State = "state";
const std::string KXOptionCategory::System = "system";
const std::string KXOptionCategory::Network = "network";

namespace {

// Built on first use, so that registrations made by other units' static
// initialisation find it ready.
std::set<std::string> &registeredCategories() {
    static std::set<std::string> categories;
    return categories;
}

bool isPlainWord(const std::string &text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) {
            return false;
        }
    }
    return true;
}

} // namespace

const std::string &KXOptionCategory::registerCategory(const std::string &category) {
    if (!isPlainWord(category)) {
        return None;
    }
    return *registeredCategories().insert(category).first;
}

bool KXOptionCategory::isKnown(const std::string &category) {
    // The built-in texts are compared literally: this may run before the
    // constants above are initialised.
    return category.empty() || category == "ui" || category == "options" || category == "state" ||
           category == "system" || category == "network" ||
           registeredCategories().count(category) > 0;
}

bool KXOptionCategory::isSafeFileName(const std::string &category) {
    if (category.empty() || category == "." || category == "..") {
        return false;
    }
    for (const char c : category) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    return true;
}
