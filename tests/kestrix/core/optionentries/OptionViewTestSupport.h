/*
 * Stands in for a toolkit's widget so that tests can follow the protocol between KXOptionView and
 * an option entry. Making the items copies the entry's values into the shown fields, a test may
 * then edit those fields, and accept passes them back to the entry. The base class decides when
 * the protected hooks run, and each hook adds a word to the list of calls, so a test can check
 * their order as well as the values.
 */
#ifndef OPTIONVIEWTESTSUPPORT_H
#define OPTIONVIEWTESTSUPPORT_H

#include <string>
#include <vector>

#include "KXBoolean3OptionEntry.h"
#include "KXBooleanOptionEntry.h"
#include "KXColorOptionEntry.h"
#include "KXComboOptionEntry.h"
#include "KXOptionView.h"
#include "KXSpinOptionEntry.h"
#include "KXStaticTextOptionEntry.h"
#include "KXTextOptionEntry.h"

// A platform view without a toolkit: it reads the entry's values into
// "shown" fields when it makes its items and on reset, lets a test change
// them as a user would, and hands them to the entry on accept. Every call
// of the view protocol is recorded.
class RecordingOptionView : public KXOptionView {
public:
    // The raw entry goes into a KXSharedPtr, so callers pass one made with new and do not delete
    // it. A null entry is allowed.
    RecordingOptionView(const std::string &name, const std::string &tooltip, KXOptionEntry *entry)
        : KXOptionView(name, tooltip, KXSharedPtr<KXOptionEntry>(entry)) {}

    std::vector<std::string> calls;
    // Text and combo entries share this field, as the number below is shared by three-state and
    // spin entries; a view has one entry, so they cannot clash.
    std::string shownText;
    bool shownState = false;
    int shownNumber = 0;
    KXColor shownColor;
    std::vector<std::string> shownValues;
    bool itemsActive = true;

    using KXOptionView::entry;
    using KXOptionView::isCreated;

    void reset() override {
        calls.push_back("reset");
        // The request is recorded even before the items exist, but there are no shown values to
        // refresh yet.
        if (!isCreated()) {
            return;
        }
        if (auto *color = dynamic_cast<KXColorOptionEntry *>(entry().get())) {
            // A colour entry gets the shown colour before the new one is read. Without this step,
            // an edit made before a switch of the colour name would be lost.
            color->onReset(shownColor);
            shownColor = color->color();
        } else {
            readEntry();
        }
    }

protected:
    void createItem() override {
        calls.push_back("create");
        // The fields are filled here and not in the constructor, so they show the option's value
        // at the time of the first show.
        readEntry();
    }
    void hide() override { calls.push_back("hide"); }
    void show() override { calls.push_back("show"); }
    void setItemActive(bool active) override {
        calls.push_back(active ? "active" : "inactive");
        itemsActive = active;
    }
    void onAcceptItem() override {
        calls.push_back("accept");
        // The type of the entry decides which shown field is handed back. A static text entry has
        // no branch of its own, since it takes no input.
        KXOptionEntry *e = entry().get();
        if (auto *text = dynamic_cast<KXTextOptionEntry *>(e)) {
            text->onAccept(shownText);
        } else if (auto *boolean = dynamic_cast<KXBooleanOptionEntry *>(e)) {
            boolean->onAccept(shownState);
        } else if (auto *three = dynamic_cast<KXBoolean3OptionEntry *>(e)) {
            three->onAccept(shownNumber);
        } else if (auto *spin = dynamic_cast<KXSpinOptionEntry *>(e)) {
            spin->onAccept(shownNumber);
        } else if (auto *combo = dynamic_cast<KXComboOptionEntry *>(e)) {
            combo->onAccept(shownText);
        } else if (auto *color = dynamic_cast<KXColorOptionEntry *>(e)) {
            color->onAccept(shownColor);
        }
    }

private:
    void readEntry() {
        // With a null entry the casts all give null, so the shown fields keep their values.
        KXOptionEntry *e = entry().get();
        if (auto *text = dynamic_cast<KXTextOptionEntry *>(e)) {
            shownText = text->initialValue();
        } else if (auto *boolean = dynamic_cast<KXBooleanOptionEntry *>(e)) {
            shownState = boolean->initialState();
        } else if (auto *three = dynamic_cast<KXBoolean3OptionEntry *>(e)) {
            shownNumber = three->initialState();
        } else if (auto *spin = dynamic_cast<KXSpinOptionEntry *>(e)) {
            shownNumber = spin->initialValue();
        } else if (auto *combo = dynamic_cast<KXComboOptionEntry *>(e)) {
            // A combo needs both the list of choices and the current one, which is itself a text
            // and not a position.
            shownValues = combo->values();
            shownText = combo->initialValue();
        } else if (auto *color = dynamic_cast<KXColorOptionEntry *>(e)) {
            shownColor = color->initialColor();
        } else if (auto *fixed = dynamic_cast<KXStaticTextOptionEntry *>(e)) {
            shownText = fixed->initialValue();
        }
    }
};

#endif // OPTIONVIEWTESTSUPPORT_H
