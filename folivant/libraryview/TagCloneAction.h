#ifndef TAGCLONEACTION_H
#define TAGCLONEACTION_H

#include "KXRunnableWithKey.h"
#include "TagRecord.h"

// Adds a copy of a tag under a new name to every book carrying it.
class TagCloneAction : public KXRunnableWithKey {
public:
    explicit TagCloneAction(const KXSharedPtr<TagRecord> &tag) : myTag(tag) {}

    void run() override;
    std::string key() const override { return "clone"; }

private:
    const KXSharedPtr<TagRecord> myTag;
};

#endif // TAGCLONEACTION_H
