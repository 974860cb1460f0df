#include "GotoPageNumberAction.h"

#include <QString>
#include <algorithm>

#include "BookTextView.h"
#include "DeviceReadingSettings.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "PageStartTable.h"

int GotoPageNumberAction::clampedPage(const std::string &typed, int pageCount) {
    // Not a number reads as 0; the lower bound comes last, so a book
    // without counted pages goes to page 1.
    const int number = QString::fromStdString(typed).toInt();
    return std::max(std::min(number, pageCount), 1);
}

void GotoPageNumberAction::run() {
    QString (*input)() = FolivantHooks::installed().inputText;
    const std::string typed = input != nullptr ? input().toStdString() : std::string();
    const int page = clampedPage(typed, BookPageCount);
    int *currentPage = ReadingWindowHooks::page();
    if (currentPage != nullptr) {
        *currentPage = page;
    }
    Folivant *application = Folivant::instance();
    application->bookTextView().jumpToDevicePage(page);
    application->refreshWindow();
}
