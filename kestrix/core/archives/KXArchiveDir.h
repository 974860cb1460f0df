#ifndef KXARCHIVEDIR_H
#define KXARCHIVEDIR_H

#include "KXDir.h"

// A zip or tar archive seen as a folder: it lists its members, has no
// sub-folders, and addresses its items as archive:member.
class KXArchiveDir : public KXDir {
public:
    explicit KXArchiveDir(const std::string &path);

    void collectSubDirs(std::vector<std::string> &names, bool followLinks) override;
    std::string delimiter() const override;

    // The last listing stopped at a cut-short or damaged part of the
    // archive (or the file is no such archive); what it found before that
    // point was listed.
    bool isDamaged() const { return myIsDamaged; }

protected:
    bool myIsDamaged = false;
};

#endif // KXARCHIVEDIR_H
