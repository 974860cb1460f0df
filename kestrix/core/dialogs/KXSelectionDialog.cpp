#include "KXSelectionDialog.h"

#include "KXTreeActionHandler.h"
#include "KXTreeOpenHandler.h"

void KXSelectionDialog::update() {
    const std::uint32_t flags = myHandler.updateFlags();
    if ((flags & KXTreeHandler::UpdateStateLine) != 0) {
        updateStateLine();
    }
    if ((flags & KXTreeHandler::UpdateList) != 0) {
        updateList();
    }
    if ((flags & KXTreeHandler::UpdateSelection) != 0) {
        updateSelection();
    }
    myHandler.setUpdateFlags(0);
}

void KXSelectionDialog::updateSelection() {
    const std::size_t count = myHandler.subnodes().size();
    if (count == 0) {
        return;
    }
    const int index = myHandler.selectedIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < count) {
        selectItem(index);
    } else if (myHandler.isOpenHandler()) {
        selectItem(0);
    }
}

void KXSelectionDialog::runNode(const KXSharedPtr<KXTreeNodeInfo> &nodeInList) {
    // The handler may drop its rows (the one given among them) while it
    // changes folder.
    const KXSharedPtr<KXTreeNodeInfo> node = nodeInList;
    if (node.isNull()) {
        return;
    }
    if (node->isFolder()) {
        myHandler.changeFolder(*node);
        update();
        return;
    }
    if (auto *openHandler = dynamic_cast<KXTreeOpenHandler *>(&myHandler)) {
        if (openHandler->accept(*node)) {
            exitDialog();
        } else {
            update();
        }
        return;
    }
    if (auto *actionHandler = dynamic_cast<KXTreeActionHandler *>(&myHandler)) {
        actionHandler->processNode(*node);
    }
    update();
}

void KXSelectionDialog::runState(const std::string &state) {
    if (auto *actionHandler = dynamic_cast<KXTreeActionHandler *>(&myHandler)) {
        if (actionHandler->acceptState(state)) {
            exitDialog();
        }
    }
}
