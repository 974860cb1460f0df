#ifndef READEROPTIONSDIALOG_H
#define READEROPTIONSDIALOG_H

#include <map>
#include <memory>
#include <string>

#include "KXBooleanOption.h"
#include "KXColorOption.h"
#include "KXIntegerOption.h"
#include "KXIntegerRangeOption.h"
#include "KXSharedPtr.h"

class KXColorEntryPair;
class KXOptionsDialog;

// The reading engine's options dialog: the library folders, the default
// encoding, scrolling and taps, margins, the reading-progress indicator,
// the line spacing and base style of the text, the rotation key's angle
// and the reading views' colours, and the device's keys: its own fixed
// table, shown read-only, since no option binds them. Its entries write
// their options only when the dialog is accepted.
class ReaderOptionsDialog {
public:
    // The options the pages edit: the very objects the reading application
    // and its views read (ReadingViewOptions, FVIndicatorStyle), so that an
    // accepted change is seen by them at once.
    struct ReadingOptions {
        ReadingOptions();

        KXIntegerRangeOption &scrollDelay;
        KXIntegerRangeOption &linesToScroll;
        KXIntegerRangeOption &linesToKeep;
        KXBooleanOption &tapScrolling;
        KXBooleanOption &fingerOnly;
        KXBooleanOption &singleClick;

        KXIntegerRangeOption &leftMargin;
        KXIntegerRangeOption &rightMargin;
        KXIntegerRangeOption &topMargin;
        KXIntegerRangeOption &bottomMargin;

        KXIntegerRangeOption &indicatorType;
        KXBooleanOption &indicatorTouchSensitive;
        KXBooleanOption &indicatorPositionText;
        KXBooleanOption &indicatorTime;
        KXColorOption &indicatorColor;
        KXIntegerRangeOption &indicatorHeight;
        KXIntegerRangeOption &indicatorOffset;
        KXIntegerRangeOption &indicatorFontSize;
        // The rotation key's angle while no reading application holds it.
        KXIntegerOption rotationAngle;

        // Colour name (as the views ask for it) to its option.
        std::map<std::string, KXColorOption *> colors;
    };

    ReaderOptionsDialog();
    ~ReaderOptionsDialog();

    ReaderOptionsDialog(const ReaderOptionsDialog &) = delete;
    ReaderOptionsDialog &operator=(const ReaderOptionsDialog &) = delete;

    // Empty when no dialog manager can make an options dialog.
    const KXSharedPtr<KXOptionsDialog> &dialog() const { return myDialog; }
    ReadingOptions &options() { return myOptions; }

private:
    KXSharedPtr<KXOptionsDialog> myDialog;
    ReadingOptions myOptions;
    std::unique_ptr<KXColorEntryPair> myColors;
    std::unique_ptr<KXColorEntryPair> myIndicatorColor;
};

#endif // READEROPTIONSDIALOG_H
