#include "PlainTextInfoPage.h"

#include "BreakTypeOptionEntry.h"
#include "CreateContentsTableOptionEntry.h"
#include "KXDialogContent.h"
#include "KXFile.h"
#include "KXInputStream.h"
#include "KXOptionsDialog.h"
#include "KXSimpleSpinOptionEntry.h"
#include "PlainTextLayoutDetector.h"

PlainTextInfoPage::PlainTextInfoPage(KXOptionsDialog &dialog, const std::string &filePath,
                                     const std::string &tabKey, bool withContentsEntries,
                                     KXSharedPtr<KXInputStream> textStream)
    : formatOptions(filePath) {
    if (!formatOptions.initialized.value()) {
        if (textStream.isNull()) {
            textStream = KXFile(filePath).openInputStream();
        }
        if (!textStream.isNull()) {
            PlainTextLayoutDetector().detect(*textStream, formatOptions);
        }
    }

    KXDialogContent &tab = dialog.createTab(tabKey);
    BreakTypeOptionEntry *breakTypeEntry = new BreakTypeOptionEntry(*this, formatOptions.breakType);
    ignoredIndentEntry = new KXSimpleSpinOptionEntry(formatOptions.ignoredIndent, 1);
    tab.addOption("breakType", breakTypeEntry);
    tab.addOption("ignoreIndent", ignoredIndentEntry);
    breakTypeEntry->onValueSelected(breakTypeEntry->initialIndex());

    if (withContentsEntries) {
        CreateContentsTableOptionEntry *contentsEntry = new CreateContentsTableOptionEntry(*this);
        emptyLinesEntry = new KXSimpleSpinOptionEntry(formatOptions.emptyLinesBeforeNewSection, 1);
        tab.addOption("buildTOC", contentsEntry);
        tab.addOption("emptyLines", emptyLinesEntry);
        contentsEntry->onStateChanged(contentsEntry->initialState());
    }
}
