/*
 * Supplies the texts that style options offer and finds a text's place in such a list. The line
 * steps are built anew on each call, while the alignment lists are filled on the first call and
 * returned by reference, so an index into them stays good for the whole run.
 */
#include "KXTextStyleEntryTexts.h"

#include "KXResource.h"

std::vector<std::string> KXTextStyleEntryTexts::lineSteps() {
    std::vector<std::string> steps;
    for (int tenths = 5; tenths <= 20; ++tenths) {
        // Whole-number tenths avoid floating-point rounding: 5 gives "0.5", 15 gives "1.5" and 20
        // gives "2.0".
        steps.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
    }
    return steps;
}

const std::vector<std::string> &
KXTextStyleEntryTexts::fullAlignmentList(const KXResource &resource) {
    static std::vector<std::string> list;
    if (list.empty()) {
        for (const char *key : {"unchanged", "left", "right", "center", "justify"}) {
            list.push_back(resource[key].value());
        }
    }
    return list;
}

const std::vector<std::string> &
KXTextStyleEntryTexts::shortAlignmentList(const KXResource &resource) {
    static std::vector<std::string> list;
    if (list.empty()) {
        for (const char *key : {"left", "right", "center", "justify"}) {
            list.push_back(resource[key].value());
        }
    }
    return list;
}

int KXTextStyleEntryTexts::indexOf(const std::vector<std::string> &list, const std::string &text) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
