#include "DeviceKeyTable.h"

const std::vector<DeviceKeyTable::Row> &DeviceKeyTable::rows() {
    // As the dispatch maps them; the options test presses every code and
    // holds the two together.
    static const std::vector<Row> table = {
        {2, "pageForward"},   {3, "pageForward"},   {4, "pageForward"}, {5, "pageForward"},
        {6, "pageForward"},   {7, "toc"},           {8, "search"},      {9, "gotoPageNumber"},
        {10, "rotate"},       {11, "increaseFont"}, {12, "quit"},       {13, "pageForward"},
        {14, "pageBackward"}, {15, "findPrevious"}, {16, "findNext"},
    };
    return table;
}
