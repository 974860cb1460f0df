#ifndef KXOPTIONSDIALOG_H
#define KXOPTIONSDIALOG_H

#include <string>
#include <vector>

class KXDialogContent;

// A dialog of tabs, each a page of entries. When it is accepted (or applied)
// it hands the shown values to the entries and runs the apply action it was
// made with.
class KXOptionsDialog {
public:
    KXOptionsDialog(const KXOptionsDialog &) = delete;
    KXOptionsDialog &operator=(const KXOptionsDialog &) = delete;
    virtual ~KXOptionsDialog();

    // The new tab, owned by the dialog.
    virtual KXDialogContent &createTab(const std::string &key) = 0;
    // True when the dialog was accepted.
    virtual bool run() = 0;

    const std::vector<KXDialogContent *> &tabs() const { return myTabs; }

protected:
    KXOptionsDialog() = default;
    // Takes the tab over and returns it.
    KXDialogContent &addTab(KXDialogContent *tab);

private:
    std::vector<KXDialogContent *> myTabs;
};

#endif // KXOPTIONSDIALOG_H
