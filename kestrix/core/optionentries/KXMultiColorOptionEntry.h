#ifndef KXMULTICOLOROPTIONENTRY_H
#define KXMULTICOLOROPTIONENTRY_H

#include "KXColorOptionEntry.h"
#include "KXColorOptionsData.h"
#include "KXSharedPtr.h"

// The colour chooser of a KXColorEntryPair: edits the colour of the name
// picked in the list and, on accept, writes every name's colour to its
// option.
class KXMultiColorOptionEntry : public KXColorOptionEntry {
public:
    explicit KXMultiColorOptionEntry(const KXSharedPtr<KXColorOptionsData> &data);
    ~KXMultiColorOptionEntry() override;

    // The stored colour of the current name; black for a name never added.
    KXColor initialColor() const override;
    // The edited colour of the current name; black for a name never added.
    KXColor color() const override;
    void onAccept(KXColor color) override;
    void onReset(KXColor color) override;

private:
    KXSharedPtr<KXColorOptionsData> myData;
};

#endif // KXMULTICOLOROPTIONENTRY_H
