#ifndef KXHEADLESSDIALOGCONTENT_H
#define KXHEADLESSDIALOGCONTENT_H

#include "KXDialogContent.h"

// A page of a dialog that is never shown: every entry gets a view that only
// owns it.
class KXHeadlessDialogContent : public KXDialogContent {
public:
    using KXDialogContent::KXDialogContent;

    void addOptionView(const std::string &name, const std::string &tooltip,
                       KXOptionEntry *entry) override;
    void addOptionViewPair(const std::string &name0, const std::string &tooltip0,
                           KXOptionEntry *entry0, const std::string &name1,
                           const std::string &tooltip1, KXOptionEntry *entry1) override;
};

#endif // KXHEADLESSDIALOGCONTENT_H
