#ifndef KXTEXTLINESPACEOPTIONENTRY_H
#define KXTEXTLINESPACEOPTIONENTRY_H

#include "KXComboOptionEntry.h"

class KXIntegerOption;
class KXResource;

// A line spacing held in percent, offered in steps of one tenth from 0.5
// to 2.0; with the unchanged text, -1 stands for the base style's spacing.
class KXTextLineSpaceOptionEntry : public KXComboOptionEntry {
public:
    // Option and resource must outlive the entry.
    KXTextLineSpaceOptionEntry(KXIntegerOption &option, const KXResource &resource,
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

#endif // KXTEXTLINESPACEOPTIONENTRY_H
