#include "CreateContentsTableOptionEntry.h"

#include "KXSimpleSpinOptionEntry.h"
#include "PlainTextInfoPage.h"

CreateContentsTableOptionEntry::CreateContentsTableOptionEntry(PlainTextInfoPage &page)
    : KXSimpleBooleanOptionEntry(page.formatOptions.createContentsTable), myPage(page) {}

void CreateContentsTableOptionEntry::onStateChanged(bool state) {
    if (myPage.emptyLinesEntry != nullptr) {
        myPage.emptyLinesEntry->setVisible(state);
    }
}
