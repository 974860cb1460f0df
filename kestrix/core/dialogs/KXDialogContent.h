#ifndef KXDIALOGCONTENT_H
#define KXDIALOGCONTENT_H

#include <string>
#include <vector>

class KXOptionEntry;
class KXOptionView;
class KXResource;
class KXSimpleOption;

// A new entry that edits a simple option: a check box, a three-state box or
// a text line by the option's type; null for any other option. The caller
// owns it until it hands it to a page.
KXOptionEntry *createEntryForSimpleOption(KXSimpleOption &option);

// One page of option entries: the body of a simple dialog or one tab of an
// options dialog. Labels and tool tips are found under the page's resource
// node by key. The page owns the views made for its entries, and each view
// owns its entry.
class KXDialogContent {
public:
    // The node lives in the resource tree, which outlives every page.
    explicit KXDialogContent(const KXResource &resource);
    KXDialogContent(const KXDialogContent &) = delete;
    KXDialogContent &operator=(const KXDialogContent &) = delete;
    virtual ~KXDialogContent();

    // The platform's part: makes the toolkit view of the entry (which takes
    // the entry over) and hands it to addView. A null entry adds nothing.
    virtual void addOptionView(const std::string &name, const std::string &tooltip,
                               KXOptionEntry *entry) = 0;
    // Two entries side by side on one row.
    virtual void addOptionViewPair(const std::string &name0, const std::string &tooltip0,
                                   KXOptionEntry *entry0, const std::string &name1,
                                   const std::string &tooltip1, KXOptionEntry *entry1) = 0;

    // The name of the page's node, its value, and its children.
    const std::string &key() const;
    std::string displayName() const;
    std::string value(const std::string &key) const;
    const KXResource &resource(const std::string &key) const;

    // Adds the entry labelled by the node of the key and its "tooltip" child.
    void addOption(const std::string &key, KXOptionEntry *entry);
    void addOptionForOption(const std::string &key, KXSimpleOption &option);
    void addOptions(const std::string &key0, KXOptionEntry *entry0, const std::string &key1,
                    KXOptionEntry *entry1);
    void addOptionsForOptions(const std::string &key0, KXSimpleOption &option0,
                              const std::string &key1, KXSimpleOption &option1);

    // Applies every view in order; views never shown apply nothing.
    void accept();

    const std::vector<KXOptionView *> &views() const { return myViews; }

protected:
    // Takes the view over; null is ignored.
    void addView(KXOptionView *view);

private:
    const KXResource &myResource;
    std::vector<KXOptionView *> myViews;
};

#endif // KXDIALOGCONTENT_H
