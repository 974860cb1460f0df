#ifndef KXHEADLESSOPTIONVIEW_H
#define KXHEADLESSOPTIONVIEW_H

#include "KXOptionView.h"

// The view of an entry on a page that is never shown: it keeps the entry
// alive as long as the page, and has no control to read a value from, so
// accepting the page changes no option.
class KXHeadlessOptionView : public KXOptionView {
public:
    using KXOptionView::KXOptionView;

protected:
    void createItem() override {}
    void hide() override {}
    void show() override {}
    void onAcceptItem() override {}
};

#endif // KXHEADLESSOPTIONVIEW_H
