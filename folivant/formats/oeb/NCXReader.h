#ifndef NCXREADER_H
#define NCXREADER_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KXXMLReader.h"

class BookReader;

// Reads the navigation points of an NCX document (navMap only): label,
// target and nesting level of each, by play order.
class NCXReader : public KXXMLReader {
public:
    struct NavigationPoint {
        std::int32_t order = 0;
        int level = 0;
        std::string label;
        std::string target;
    };

    enum ReadState {
        OUTSIDE_MAP = 0,
        IN_MAP = 1,
        IN_POINT = 2,
        IN_LABEL = 3,
        IN_TEXT = 4,
    };

    explicit NCXReader(BookReader &bookReader);
    ~NCXReader() override;

    // Finished points by ascending play order.
    const std::map<std::int32_t, NavigationPoint> &pointsByOrder() const { return myPointMap; }

protected:
    void startElementHandler(const char *tag, const char **attributes) override;
    void endElementHandler(const char *tag) override;
    void characterDataHandler(const char *text, int length) override;
    const std::vector<std::string> &externalEntityFiles() const override;

private:
    void openPoint(const char **attributes);

    BookReader &myBookReader;
    std::map<std::int32_t, NavigationPoint> myPointMap;
    std::vector<NavigationPoint> myPointStack;
    ReadState myReadState = OUTSIDE_MAP;
    std::int32_t myPlayIndex = -65535;
};

#endif // NCXREADER_H
