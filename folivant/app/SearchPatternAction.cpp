#include "SearchPatternAction.h"

#include <cstring>

#include "FolivantHooks.h"
#include "KXTextView.h"
#include "KXTextViewHooks.h"
#include "ReadingViewOptions.h"

namespace {

const std::string SearchPatternActionGroup = "Search";

} // namespace

SearchPatternAction::SearchPatternAction()
    : searchBackwardOption(ReadingViewOptions::SearchCategory, SearchPatternActionGroup, "Backward",
                           false),
      searchIgnoreCaseOption(ReadingViewOptions::SearchCategory, SearchPatternActionGroup,
                             "IgnoreCase", true),
      searchInWholeTextOption(ReadingViewOptions::SearchCategory, SearchPatternActionGroup,
                              "WholeText", false),
      searchThisSectionOnlyOption(ReadingViewOptions::SearchCategory, SearchPatternActionGroup,
                                  "ThisSectionOnly", false),
      searchPatternOption(ReadingViewOptions::SearchCategory, SearchPatternActionGroup, "Pattern",
                          "") {}

void SearchPatternAction::run() {
    QString (*input)() = FolivantHooks::installed().inputText;
    const QByteArray typed = input != nullptr ? input().toUtf8() : QByteArray();
    // The text ends at its first zero character.
    const std::string pattern(typed.constData(), std::strlen(typed.constData()));
    if (!pattern.empty()) {
        // The first hit may lie on any page: the strip works the reading
        // window's page number out again from the page shown, and the page
        // keys go on from there.
        unsigned char *stale = KXTextViewHooks::installed().pageNumberStale;
        if (stale != nullptr) {
            *stale = 1;
        }
    }
    textView()->searchText(pattern, true, true, false, false);
}
