/*
 * Replaces the dialog layer with objects that a test drives from a script instead of a screen.
 * Code under test asks the installed manager for a dialog, fills its pages with option entries and
 * calls run(). A view copies its entry's starting value into public fields, and the script, called
 * from run(), changes those fields. An options dialog then accepts its tabs itself, while a plain
 * dialog only returns the script's answer. The manager also logs the keys and questions it
 * receives. Install it and set its script before the dialog is created.
 */
#ifndef SCRIPTEDDIALOGMANAGER_H
#define SCRIPTEDDIALOGMANAGER_H

#include <functional>
#include <string>
#include <vector>

#include "KXBooleanOptionEntry.h"
#include "KXComboOptionEntry.h"
#include "KXDialog.h"
#include "KXDialogContent.h"
#include "KXHeadlessDialogManager.h"
#include "KXOptionView.h"
#include "KXOptionsDialog.h"
#include "KXResource.h"
#include "KXRunnable.h"
#include "KXSpinOptionEntry.h"
#include "KXTextOptionEntry.h"
#include "KXTreeOpenHandler.h"

// An option view that shows its entry's values as a dialog would and hands
// them back on acceptance; a script changes shownText, shownNumber or
// shownState.
class ScriptedOptionView : public KXOptionView {
public:
    using KXOptionView::entry;
    using KXOptionView::isCreated;
    using KXOptionView::KXOptionView;

    std::string shownText;
    int shownNumber = 0;
    bool shownState = false;
    // Filled by read() for combo entries only; for the other kinds it stays empty.
    std::vector<std::string> shownValues;

    // Reads the entry again, so anything a script has put in the fields is overwritten. Before
    // creation there is nothing to refresh, since createItem() does the first read.
    void reset() override {
        if (isCreated()) {
            read();
        }
    }

protected:
    void createItem() override { read(); }
    void hide() override {}
    void show() override {}
    // The entry's dynamic type decides which field is handed back: text and combo entries both
    // take shownText, so a shownNumber set on either has no effect. An entry of another kind is
    // left alone.
    void onAcceptItem() override {
        if (auto *text = dynamic_cast<KXTextOptionEntry *>(entry().get())) {
            text->onAccept(shownText);
        } else if (auto *spin = dynamic_cast<KXSpinOptionEntry *>(entry().get())) {
            spin->onAccept(shownNumber);
        } else if (auto *boolean = dynamic_cast<KXBooleanOptionEntry *>(entry().get())) {
            boolean->onAccept(shownState);
        } else if (auto *combo = dynamic_cast<KXComboOptionEntry *>(entry().get())) {
            combo->onAccept(shownText);
        }
    }

private:
    // Mirrors onAcceptItem(): a kind of entry added to one chain is needed in the other too, or
    // its value is shown but not handed back.
    void read() {
        if (auto *text = dynamic_cast<KXTextOptionEntry *>(entry().get())) {
            shownText = text->initialValue();
        } else if (auto *spin = dynamic_cast<KXSpinOptionEntry *>(entry().get())) {
            shownNumber = spin->initialValue();
        } else if (auto *boolean = dynamic_cast<KXBooleanOptionEntry *>(entry().get())) {
            shownState = boolean->initialState();
        } else if (auto *combo = dynamic_cast<KXComboOptionEntry *>(entry().get())) {
            shownValues = combo->values();
            shownText = combo->initialValue();
        }
    }
};

class ScriptedDialogContent : public KXDialogContent {
public:
    using KXDialogContent::KXDialogContent;
    // The shared pointer made here takes over the raw entry, so a caller must not delete it or
    // pass the same one twice. The view holds that pointer, which keeps the entry usable for the
    // visibility call below.
    void addOptionView(const std::string &name, const std::string &tooltip,
                       KXOptionEntry *entry) override {
        auto *view = new ScriptedOptionView(name, tooltip, KXSharedPtr<KXOptionEntry>(entry));
        addView(view);
        view->setVisible(entry->isVisible());
    }
    void addOptionViewPair(const std::string &name0, const std::string &tooltip0,
                           KXOptionEntry *entry0, const std::string &name1,
                           const std::string &tooltip1, KXOptionEntry *entry1) override {
        addOptionView(name0, tooltip0, entry0);
        addOptionView(name1, tooltip1, entry1);
    }
    // The cast relies on addOptionView() having made the views. Indexes follow the order in which
    // the entries were added, a pair counting as two.
    ScriptedOptionView &view(std::size_t index) const {
        return *static_cast<ScriptedOptionView *>(views().at(index));
    }
};

class ScriptedDialog;
// What the user does in a plain dialog; true accepts.
using ScriptedDialogScript = std::function<bool(ScriptedDialog &)>;

class ScriptedDialog : public KXDialog {
public:
    // Keeps its own copy of the script, so a script set on the manager later does not reach a
    // dialog that already exists.
    ScriptedDialog(const std::string &key, const ScriptedDialogScript &script) : myScript(script) {
        setContent(new ScriptedDialogContent(KXDialogManager::dialogResource()[key]));
    }
    void addButton(const std::string &, bool) override {}
    // Without a script the dialog counts as cancelled. The page is not accepted here: the fields
    // reach the entries only when the calling code accepts the dialog's content.
    bool run() override { return myScript && myScript(*this); }
    ScriptedDialogContent &page() const { return *static_cast<ScriptedDialogContent *>(content()); }

private:
    ScriptedDialogScript myScript;
};

class ScriptedOptionsDialog;
// What the user does in an options dialog; true accepts.
using ScriptedOptionsScript = std::function<bool(ScriptedOptionsDialog &)>;

class ScriptedOptionsDialog : public KXOptionsDialog {
public:
    ScriptedOptionsDialog(const std::string &key, const KXSharedPtr<KXRunnable> &apply,
                          const ScriptedOptionsScript &script)
        : myKey(key), myApply(apply), myScript(script) {}

    // The key is recorded in step with the tab, which lets tab() use one index for both lists.
    KXDialogContent &createTab(const std::string &key) override {
        tabKeys.push_back(key);
        return addTab(new ScriptedDialogContent(KXDialogManager::dialogResource()[myKey][key]));
    }
    // A missing script or one that returns false ends the run before any entry is accepted, so the
    // options keep their values.
    bool run() override {
        if (!myScript || !myScript(*this)) {
            return false;
        }
        for (KXDialogContent *tab : tabs()) {
            tab->accept();
        }
        // Runs after all tabs are accepted, so that the apply step sees the new values.
        if (!myApply.isNull()) {
            myApply->run();
        }
        return true;
    }
    ScriptedDialogContent &tab(const std::string &key) const {
        for (std::size_t i = 0; i < tabKeys.size(); ++i) {
            if (tabKeys[i] == key) {
                return *static_cast<ScriptedDialogContent *>(tabs()[i]);
            }
        }
        // No key matched: the index is one past the last tab, so at() throws instead of handing
        // back a wrong tab.
        return *static_cast<ScriptedDialogContent *>(tabs().at(tabKeys.size()));
    }

    std::vector<std::string> tabKeys;

private:
    const std::string myKey;
    KXSharedPtr<KXRunnable> myApply;
    ScriptedOptionsScript myScript;
};

// A dialog manager whose options dialogs follow a script and whose
// selection dialog accepts one chosen item (or is cancelled when none).
class ScriptedDialogManager : public KXHeadlessDialogManager {
public:
    // Installs a new manager, which the framework owns from then on.
    static ScriptedDialogManager &install() {
        auto *manager = new ScriptedDialogManager();
        installInstance(manager);
        return *manager;
    }

    // The logs are mutable because this and the other overrides that write to them are const.
    KXSharedPtr<KXDialog> createDialog(const std::string &key) const override {
        dialogKeys.push_back(key);
        return KXSharedPtr<KXDialog>(new ScriptedDialog(key, dialogScript));
    }
    KXSharedPtr<KXOptionsDialog> createOptionsDialog(const std::string &key,
                                                     const KXSharedPtr<KXRunnable> &apply,
                                                     bool) const override {
        optionsKeys.push_back(key);
        return KXSharedPtr<KXOptionsDialog>(new ScriptedOptionsDialog(key, apply, optionsScript));
    }
    bool selectionDialog(const std::string &key, KXTreeHandler &handler) const override {
        selectionKeys.push_back(key);
        auto *open = dynamic_cast<KXTreeOpenHandler *>(&handler);
        // Cancelled also when the handler is not an open handler; otherwise the handler itself
        // decides by its accept() result.
        return open != nullptr && !chosenItem.isNull() && open->accept(*chosenItem);
    }

    int questionBox(const std::string &key, const std::string &, const std::string &button0,
                    const std::string &button1, const std::string &button2) const override {
        // An empty third button leaves a trailing comma, as in "removeTagBox: yes,no,".
        questions.push_back(key + ": " + button0 + "," + button1 + "," + button2);
        return questionAnswer;
    }

    ScriptedOptionsScript optionsScript;
    ScriptedDialogScript dialogScript;
    mutable std::vector<std::string> dialogKeys;
    int questionAnswer = -1;
    mutable std::vector<std::string> questions;
    KXSharedPtr<KXTreeNodeInfo> chosenItem;
    mutable std::vector<std::string> optionsKeys;
    mutable std::vector<std::string> selectionKeys;
};

#endif // SCRIPTEDDIALOGMANAGER_H
