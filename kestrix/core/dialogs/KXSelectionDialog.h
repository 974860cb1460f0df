#ifndef KXSELECTIONDIALOG_H
#define KXSELECTIONDIALOG_H

#include <string>

#include "KXSharedPtr.h"

class KXTreeHandler;
class KXTreeNodeInfo;

// A dialog that walks a tree handler's folders and rows. The base keeps the
// refresh and activation logic; the platform shows the rows.
class KXSelectionDialog {
public:
    // The handler must outlive the dialog.
    explicit KXSelectionDialog(KXTreeHandler &handler) : myHandler(handler) {}
    KXSelectionDialog(const KXSelectionDialog &) = delete;
    KXSelectionDialog &operator=(const KXSelectionDialog &) = delete;
    virtual ~KXSelectionDialog() = default;

    // Shows the dialog modally; true when it was closed as accepted.
    virtual bool run() = 0;
    // Closes the dialog as accepted.
    virtual void exitDialog() = 0;
    virtual void updateStateLine() = 0;
    virtual void updateList() = 0;
    virtual void selectItem(int index) = 0;
    // Performs the handler's pending refreshes (state line, list, selection,
    // in this order) and clears them.
    virtual void update();
    // Selects the handler's row; an open handler falls back to the first row.
    virtual void updateSelection();

    // Activates a node: a folder is entered, a leaf is accepted (open
    // handlers) or worked on (other handlers). An empty node does nothing.
    void runNode(const KXSharedPtr<KXTreeNodeInfo> &node);
    // Accepts a state with handlers that are not open handlers.
    void runState(const std::string &state);

protected:
    KXTreeHandler &handler() const { return myHandler; }

private:
    KXTreeHandler &myHandler;
};

#endif // KXSELECTIONDIALOG_H
