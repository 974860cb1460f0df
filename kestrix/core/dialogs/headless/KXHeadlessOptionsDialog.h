#ifndef KXHEADLESSOPTIONSDIALOG_H
#define KXHEADLESSOPTIONSDIALOG_H

#include <string>

#include "KXOptionsDialog.h"

// An options dialog that cannot be shown: its tabs keep the entries, and
// running it logs the request and answers as if the user cancelled, so
// neither the entries nor the apply action change anything.
class KXHeadlessOptionsDialog : public KXOptionsDialog {
public:
    explicit KXHeadlessOptionsDialog(const std::string &key) : myKey(key) {}

    KXDialogContent &createTab(const std::string &key) override;
    bool run() override;

private:
    const std::string myKey;
};

#endif // KXHEADLESSOPTIONSDIALOG_H
