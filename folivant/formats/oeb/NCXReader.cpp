/*
 * Turns the navMap of an NCX document into points keyed by play order, driven by the parser's tag
 * and text callbacks. The read state decides which tags count at the moment, and a stack holds the
 * points still open, so that nested navPoints keep their own data. Label text and target go to the
 * point on top of the stack, which enters the map once its own tag closes. OEBBookReader walks the
 * finished map to build the contents.
 */
#include "NCXReader.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "EntityFileCollection.h"
#include "PathHelpers.h"

NCXReader::NCXReader(BookReader &bookReader) : myBookReader(bookReader) {
    (void)myBookReader;
}

NCXReader::~NCXReader() = default;

// A signed decimal as strtol reads it, clamped to 32 bits.
static std::int32_t ncxReaderOrder(const char *value) {
    const long parsed = std::strtol(value, nullptr, 10);
    if (parsed > INT32_MAX) {
        return INT32_MAX;
    }
    if (parsed < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(parsed);
}

void NCXReader::openPoint(const char **attributes) {
    NavigationPoint point;
    const char *order = attributeValue(attributes, "playOrder");
    // A point without playOrder takes the next value of a counter that starts at -65535, so such
    // points keep document order among themselves and sort ahead of points with positive numbers.
    point.order = order != nullptr ? ncxReaderOrder(order) : myPlayIndex++;
    // The level is the number of points still open around this one: 0 at the top, 1 for its
    // children.
    point.level = static_cast<int>(myPointStack.size());
    myPointStack.push_back(point);
}

void NCXReader::startElementHandler(const char *tag, const char **attributes) {
    switch (myReadState) {
    case OUTSIDE_MAP:
        if (std::strcmp(tag, "navMap") == 0) {
            myReadState = IN_MAP;
        }
        break;
    case IN_MAP:
        if (std::strcmp(tag, "navPoint") == 0) {
            openPoint(attributes);
            myReadState = IN_POINT;
        }
        break;
    case IN_POINT:
        if (std::strcmp(tag, "navPoint") == 0) {
            openPoint(attributes);
        } else if (std::strcmp(tag, "navLabel") == 0) {
            myReadState = IN_LABEL;
        } else if (std::strcmp(tag, "content") == 0) {
            const char *source = attributeValue(attributes, "src");
            if (source != nullptr && !myPointStack.empty()) {
                myPointStack.back().target = decodePercentEscapes(source);
            }
        }
        break;
    case IN_LABEL:
        if (std::strcmp(tag, "text") == 0) {
            myReadState = IN_TEXT;
        }
        break;
    case IN_TEXT:
        break;
    }
}

void NCXReader::endElementHandler(const char *tag) {
    switch (myReadState) {
    case OUTSIDE_MAP:
        break;
    case IN_MAP:
        if (std::strcmp(tag, "navMap") == 0) {
            myReadState = OUTSIDE_MAP;
        }
        break;
    case IN_POINT:
        if (std::strcmp(tag, "navPoint") == 0 && !myPointStack.empty()) {
            NavigationPoint &point = myPointStack.back();
            if (point.label.empty()) {
                point.label = "...";
            }
            // The key was fixed when the point opened, so a parent can sort before its children
            // although it closes after them. Of two points with the same order, the one closed
            // last stays.
            myPointMap[point.order] = point;
            myPointStack.pop_back();
            myReadState = myPointStack.empty() ? IN_MAP : IN_POINT;
        }
        break;
    case IN_LABEL:
        if (std::strcmp(tag, "navLabel") == 0) {
            myReadState = IN_POINT;
        }
        break;
    case IN_TEXT:
        if (std::strcmp(tag, "text") == 0) {
            myReadState = IN_LABEL;
        }
        break;
    }
}

void NCXReader::characterDataHandler(const char *text, int length) {
    if (myReadState == IN_TEXT && !myPointStack.empty()) {
        // One label may arrive in several pieces, so text is appended, not assigned.
        myPointStack.back().label.append(text, static_cast<std::size_t>(length));
    }
}

const std::vector<std::string> &NCXReader::externalEntityFiles() const {
    return EntityFileCollection::instance().entityFiles("xhtml");
}
