#ifndef TAGEDITACTION_H
#define TAGEDITACTION_H

#include "KXRunnableWithKey.h"
#include "TagRecord.h"

// Renames a tag in the library (optionally with its sub-tags), or with
// clone set, copies it under a new name onto the same books.
class TagEditAction : public KXRunnableWithKey {
public:
    explicit TagEditAction(const KXSharedPtr<TagRecord> &tag) : myTag(tag) {}

    void run() override;
    std::string key() const override { return "edit"; }

    const KXSharedPtr<TagRecord> &tag() const { return myTag; }

    // Runs the dialog of the key over the tag and answers the new full
    // name and whether the sub-tags go along; false when cancelled or
    // when the name is empty or unchanged.
    static bool askForName(const std::string &dialogKey, const KXSharedPtr<TagRecord> &tag,
                           std::string &name, bool &includeSubTags);

private:
    const KXSharedPtr<TagRecord> myTag;
};

#endif // TAGEDITACTION_H
