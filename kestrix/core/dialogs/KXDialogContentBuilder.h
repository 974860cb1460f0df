#ifndef KXDIALOGCONTENTBUILDER_H
#define KXDIALOGCONTENTBUILDER_H

#include <vector>

#include "KXSharedPtr.h"

class KXOptionsDialog;

// Adds tabs or entries of its own to the options dialog, for parts of the
// program that the dialog does not know.
class KXDialogContentBuilder {
public:
    static void registerBuilder(const KXSharedPtr<KXDialogContentBuilder> &builder);
    // Every registered builder in registration order.
    static void applyRegistered(KXOptionsDialog &dialog);
    // For tests.
    static void clearRegistered();

    virtual ~KXDialogContentBuilder() = default;
    virtual void build(KXOptionsDialog &dialog) = 0;

private:
    static std::vector<KXSharedPtr<KXDialogContentBuilder>> &registeredBuilders();
};

#endif // KXDIALOGCONTENTBUILDER_H
