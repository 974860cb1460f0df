#ifndef TAGREMOVEACTION_H
#define TAGREMOVEACTION_H

#include "KXRunnableWithKey.h"
#include "TagRecord.h"

// Removes a tag from the library's books, alone or with its sub-tags, after
// asking.
class TagRemoveAction : public KXRunnableWithKey {
public:
    explicit TagRemoveAction(const KXSharedPtr<TagRecord> &tag) : myTag(tag) {}

    void run() override;
    std::string key() const override { return "delete"; }

private:
    const KXSharedPtr<TagRecord> myTag;
};

#endif // TAGREMOVEACTION_H
