#ifndef KXTEXTALIGNMENTOPTIONENTRY_H
#define KXTEXTALIGNMENTOPTIONENTRY_H

#include "KXComboOptionEntry.h"

class KXIntegerOption;
class KXResource;

// A KXTextAlignment code: left, right, center or justify, and with the
// unchanged text 0, the base style's alignment.
class KXTextAlignmentOptionEntry : public KXComboOptionEntry {
public:
    // Option and resource must outlive the entry.
    KXTextAlignmentOptionEntry(KXIntegerOption &option, const KXResource &resource,
                               bool withUnchanged);

    using KXComboOptionEntry::onAccept;
    std::string initialValue() const override;
    std::vector<std::string> values() const override;
    void onAccept(const std::string &value) override;

private:
    const KXResource &myResource;
    KXIntegerOption &myOption;
    const bool myWithUnchanged;
};

#endif // KXTEXTALIGNMENTOPTIONENTRY_H
