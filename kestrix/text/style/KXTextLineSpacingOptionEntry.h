#ifndef KXTEXTLINESPACINGOPTIONENTRY_H
#define KXTEXTLINESPACINGOPTIONENTRY_H

#include "KXComboOptionEntry.h"

class KXDoubleOption;
class KXResource;

// A line spacing held as a factor, offered in steps of one tenth from 0.5
// to 2.0; with the unchanged text, 0.0 stands for the base style's spacing.
class KXTextLineSpacingOptionEntry : public KXComboOptionEntry {
public:
    // Option and resource must outlive the entry.
    KXTextLineSpacingOptionEntry(KXDoubleOption &option, const KXResource &resource,
                                 bool withUnchanged);

    using KXComboOptionEntry::onAccept;
    std::string initialValue() const override;
    std::vector<std::string> values() const override;
    void onAccept(const std::string &value) override;

private:
    const KXResource &myResource;
    KXDoubleOption &myOption;
    const bool myWithUnchanged;
};

#endif // KXTEXTLINESPACINGOPTIONENTRY_H
