#ifndef HTMLTAG_H
#define HTMLTAG_H

#include <cstddef>
#include <string>
#include <vector>

// One attribute of a tag as the HTML tokenizer hands it over: the name
// upper-cased, the value in UTF-8 without its double quotes.
struct HtmlAttribute {
    std::string name;
    std::string value;
    bool hasValue = false;
};

// A start or end tag. The tokenizer reuses one record for a whole pass.
struct HtmlTag {
    // Upper-cased, without the "/" of an end tag.
    std::string name;
    // Of the "<", counted from the first byte the pass read.
    int offset = 0;
    bool start = true;
    std::vector<HtmlAttribute> attributes;

    // The value of the first attribute of that (upper-case) name, or null.
    const std::string *attribute(const std::string &attributeName) const {
        for (const HtmlAttribute &a : attributes) {
            if (a.name == attributeName) {
                return &a.value;
            }
        }
        return nullptr;
    }
    // The same for a name written in the code: asked of every tag, it makes
    // no string of it.
    const std::string *attribute(const char *attributeName) const {
        for (const HtmlAttribute &a : attributes) {
            std::size_t i = 0;
            while (i < a.name.size() && attributeName[i] != '\0' && a.name[i] == attributeName[i]) {
                ++i;
            }
            if (i == a.name.size() && attributeName[i] == '\0') {
                return &a.value;
            }
        }
        return nullptr;
    }
};

#endif // HTMLTAG_H
