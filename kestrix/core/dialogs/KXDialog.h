#ifndef KXDIALOG_H
#define KXDIALOG_H

#include <string>

class KXDialogContent;
class KXOptionEntry;
class KXResource;
class KXSimpleOption;

// A dialog with one page of entries and a row of buttons. The usual order:
// add the entries, add the buttons (OkButton accepting, then CancelButton),
// run, and when run answers true, acceptValues.
class KXDialog {
public:
    KXDialog(const KXDialog &) = delete;
    KXDialog &operator=(const KXDialog &) = delete;
    virtual ~KXDialog();

    virtual void addButton(const std::string &key, bool accept) = 0;
    // True when the dialog was accepted.
    virtual bool run() = 0;

    // The page's operations of the same names.
    void addOption(const std::string &key, KXOptionEntry *entry);
    void addOptionForOption(const std::string &key, KXSimpleOption &option);
    void addOptionView(const std::string &name, const std::string &tooltip, KXOptionEntry *entry);
    void acceptValues();
    const KXResource &resource(const std::string &key) const;

protected:
    KXDialog() = default;
    // The platform sets the page once; the dialog owns it.
    void setContent(KXDialogContent *content);
    KXDialogContent *content() const { return myContent; }

private:
    KXDialogContent *myContent = nullptr;
};

#endif // KXDIALOG_H
