#include "MenuActionSteps.h"

#include <QDir>

float MenuActionSteps::zoomIn(float factor) {
    return static_cast<double>(factor) < 1.4 ? static_cast<float>(static_cast<double>(factor) + 0.1)
                                             : factor;
}

float MenuActionSteps::zoomOut(float factor) {
    return static_cast<double>(factor) > 0.6 ? static_cast<float>(static_cast<double>(factor) - 0.1)
                                             : factor;
}

int MenuActionSteps::rotateNext(int index) {
    return index >= 1 && index <= 3 ? index + 1 : 1;
}

int MenuActionSteps::rotatePrevious(int index) {
    return index >= 2 && index <= 4 ? index - 1 : 4;
}

bool MenuActionSteps::acceptsPage(int page, int pageCount) {
    return page >= 1 && page <= pageCount;
}

int MenuActionSteps::fileBrowserPageCount(const QString &folder) {
    // The listing's own "." and ".." are not pages' worth.
    const int entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    return entries / 9 + (entries % 9 != 0 ? 1 : 0);
}
