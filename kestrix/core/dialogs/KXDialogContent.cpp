/*
 * Builds a page of option views from resources and entries, and passes acceptance on to the views.
 * A key selects a resource node whose value is the label and whose "tooltip" child is the tooltip;
 * simple options first get an entry matching their type. The texts and the entry then go to
 * addOptionView or addOptionViewPair. Views registered through addView belong to the page, which
 * deletes them at its end.
 */
#include "KXDialogContent.h"

#include "KXBoolean3Option.h"
#include "KXBooleanOption.h"
#include "KXOptionView.h"
#include "KXResource.h"
#include "KXSimpleBoolean3OptionEntry.h"
#include "KXSimpleBooleanOptionEntry.h"
#include "KXSimpleStringOptionEntry.h"
#include "KXStringOption.h"

namespace {

const std::string TooltipKey = "tooltip";

} // namespace

// Chooses the entry class by the option's declared type and confirms it with a cast. The caller
// takes over the new entry, and must expect null when the two disagree.
KXOptionEntry *createEntryForSimpleOption(KXSimpleOption &option) {
    // The casts are checked: an option that names a type it is not gets no
    // entry rather than a wrong one.
    switch (option.type()) {
    case KXSimpleOption::Boolean:
        if (auto *boolean = dynamic_cast<KXBooleanOption *>(&option)) {
            return new KXSimpleBooleanOptionEntry(*boolean);
        }
        break;
    case KXSimpleOption::Boolean3:
        if (auto *three = dynamic_cast<KXBoolean3Option *>(&option)) {
            return new KXSimpleBoolean3OptionEntry(*three);
        }
        break;
    case KXSimpleOption::String:
        if (auto *string = dynamic_cast<KXStringOption *>(&option)) {
            return new KXSimpleStringOptionEntry(*string);
        }
        break;
    }
    return nullptr;
}

KXDialogContent::KXDialogContent(const KXResource &resource) : myResource(resource) {}

KXDialogContent::~KXDialogContent() {
    // The page deletes what addView() stored, so a view must be registered once only and not be
    // deleted elsewhere.
    for (KXOptionView *view : myViews) {
        delete view;
    }
    myViews.clear();
}

const std::string &KXDialogContent::key() const {
    return myResource.name();
}

std::string KXDialogContent::displayName() const {
    return myResource.value();
}

std::string KXDialogContent::value(const std::string &key) const {
    return myResource[key].value();
}

const KXResource &KXDialogContent::resource(const std::string &key) const {
    return myResource[key];
}

void KXDialogContent::addOption(const std::string &key, KXOptionEntry *entry) {
    const KXResource &node = resource(key);
    const std::string name = node.value();
    // For a key "font", the label is the value of node "font" and the tooltip that of its child
    // "tooltip".
    const std::string tooltip = node[TooltipKey].value();
    addOptionView(name, tooltip, entry);
}

void KXDialogContent::addOptionForOption(const std::string &key, KXSimpleOption &option) {
    // The entry may be null here, and is passed on unchecked.
    addOption(key, createEntryForSimpleOption(option));
}

void KXDialogContent::addOptions(const std::string &key0, KXOptionEntry *entry0,
                                 const std::string &key1, KXOptionEntry *entry1) {
    const KXResource &node0 = resource(key0);
    const KXResource &node1 = resource(key1);
    const std::string name0 = node0.value();
    const std::string tooltip0 = node0[TooltipKey].value();
    const std::string name1 = node1.value();
    const std::string tooltip1 = node1[TooltipKey].value();
    // Both entries go over in one call, so the two can be handled as a pair instead of as separate
    // additions.
    addOptionViewPair(name0, tooltip0, entry0, name1, tooltip1, entry1);
}

void KXDialogContent::addOptionsForOptions(const std::string &key0, KXSimpleOption &option0,
                                           const std::string &key1, KXSimpleOption &option1) {
    // Either entry can be null independently of the other, when its option's type and class
    // disagree.
    KXOptionEntry *entry0 = createEntryForSimpleOption(option0);
    KXOptionEntry *entry1 = createEntryForSimpleOption(option1);
    addOptions(key0, entry0, key1, entry1);
}

void KXDialogContent::accept() {
    // Views accept in the order they were added.
    for (KXOptionView *view : myViews) {
        view->onAccept();
    }
}

void KXDialogContent::addView(KXOptionView *view) {
    // Null is dropped here, which lets accept() call each stored view without a check.
    if (view != nullptr) {
        myViews.push_back(view);
    }
}
