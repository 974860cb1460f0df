#ifndef KXHEADLESSDIALOG_H
#define KXHEADLESSDIALOG_H

#include <string>

#include "KXDialog.h"

// A simple dialog that cannot be shown: its page keeps the entries, and
// running it logs the request and answers as if the user cancelled.
class KXHeadlessDialog : public KXDialog {
public:
    explicit KXHeadlessDialog(const std::string &key);

    void addButton(const std::string &key, bool accept) override;
    bool run() override;

private:
    const std::string myKey;
};

#endif // KXHEADLESSDIALOG_H
