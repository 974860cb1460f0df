#ifndef FVFILEHANDLER_H
#define FVFILEHANDLER_H

#include <string>
#include <vector>

#include "BookRecord.h"
#include "KXStringOption.h"
#include "KXTreeOpenHandler.h"

// The folder tree of the add-book dialog: folders and files of the current
// folder; accepting a file makes its book record. The folder is kept for
// the next dialog.
class FVFileHandler : public KXTreeOpenHandler {
public:
    FVFileHandler();
    ~FVFileHandler() override;

    std::string stateDisplayName() const override;
    const std::vector<KXSharedPtr<KXTreeNodeInfo>> &subnodes() const override;
    int selectedIndex() const override { return 0; }
    void changeFolder(const KXTreeNodeInfo &node) override;
    bool accept(const KXTreeNodeInfo &node) override;

    const std::string &folder() const { return myFolder; }
    KXSharedPtr<BookRecord> chosenBook() const { return myBook; }
    // Whether the library held the chosen file before it was accepted.
    bool chosenWasInLibrary() const { return myWasInLibrary; }

private:
    void setFolder(const std::string &path);

    KXStringOption myFolderOption;
    std::string myFolder;
    mutable std::vector<KXSharedPtr<KXTreeNodeInfo>> mySubnodes;
    mutable bool mySubnodesMade = false;
    KXSharedPtr<BookRecord> myBook;
    bool myWasInLibrary = false;
};

#endif // FVFILEHANDLER_H
