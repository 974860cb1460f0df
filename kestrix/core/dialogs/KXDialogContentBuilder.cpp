#include "KXDialogContentBuilder.h"

std::vector<KXSharedPtr<KXDialogContentBuilder>> &KXDialogContentBuilder::registeredBuilders() {
    static std::vector<KXSharedPtr<KXDialogContentBuilder>> builders;
    return builders;
}

void KXDialogContentBuilder::registerBuilder(const KXSharedPtr<KXDialogContentBuilder> &builder) {
    registeredBuilders().push_back(builder);
}

void KXDialogContentBuilder::applyRegistered(KXOptionsDialog &dialog) {
    // A copy, so that a builder that registers another one does not move the
    // list under the loop.
    const std::vector<KXSharedPtr<KXDialogContentBuilder>> builders = registeredBuilders();
    for (const KXSharedPtr<KXDialogContentBuilder> &builder : builders) {
        if (!builder.isNull()) {
            builder->build(dialog);
        }
    }
}

void KXDialogContentBuilder::clearRegistered() {
    registeredBuilders().clear();
}
