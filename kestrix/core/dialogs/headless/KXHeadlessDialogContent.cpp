#include "KXHeadlessDialogContent.h"

#include "KXHeadlessOptionView.h"
#include "KXOptionEntry.h"

void KXHeadlessDialogContent::addOptionView(const std::string &name, const std::string &tooltip,
                                            KXOptionEntry *entry) {
    if (entry != nullptr) {
        addView(new KXHeadlessOptionView(name, tooltip, KXSharedPtr<KXOptionEntry>(entry)));
    }
}

void KXHeadlessDialogContent::addOptionViewPair(const std::string &name0,
                                                const std::string &tooltip0, KXOptionEntry *entry0,
                                                const std::string &name1,
                                                const std::string &tooltip1,
                                                KXOptionEntry *entry1) {
    addOptionView(name0, tooltip0, entry0);
    addOptionView(name1, tooltip1, entry1);
}
