#ifndef KXTREEHANDLER_H
#define KXTREEHANDLER_H

#include <cstdint>
#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "KXTreeNodeInfo.h"

// The model behind a selection dialog: a state line, the rows of the current
// folder and the row to select. When its data changes it raises update
// flags, which the dialog performs and clears.
class KXTreeHandler {
public:
    enum UpdateFlag : std::uint32_t {
        UpdateStateLine = 1,
        UpdateList = 2,
        UpdateSelection = 4,
    };
    static constexpr std::uint32_t UpdateAll = UpdateStateLine | UpdateList | UpdateSelection;

    KXTreeHandler() = default;
    KXTreeHandler(const KXTreeHandler &) = delete;
    KXTreeHandler &operator=(const KXTreeHandler &) = delete;
    virtual ~KXTreeHandler() = default;

    // True for the handlers that open what is accepted (KXTreeOpenHandler).
    virtual bool isOpenHandler() const = 0;
    virtual std::string stateDisplayName() const = 0;
    virtual const std::vector<KXSharedPtr<KXTreeNodeInfo>> &subnodes() const = 0;
    virtual int selectedIndex() const = 0;
    // Descends into a folder node.
    virtual void changeFolder(const KXTreeNodeInfo &node) = 0;

    std::uint32_t updateFlags() const { return myUpdateFlags; }
    void setUpdateFlags(std::uint32_t flags) { myUpdateFlags = flags; }

protected:
    void addUpdateFlags(std::uint32_t flags) { myUpdateFlags |= flags; }

private:
    // A new handler has everything to show.
    std::uint32_t myUpdateFlags = UpdateAll;
};

#endif // KXTREEHANDLER_H
