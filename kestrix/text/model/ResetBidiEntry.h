#ifndef RESETBIDIENTRY_H
#define RESETBIDIENTRY_H

#include "KXSharedPtr.h"
#include "KXTextParagraphEntry.h"

// Ends every bidirectional embedding. It has no fields, so every record
// decodes to one shared object.
class ResetBidiEntry : public KXTextParagraphEntry {
public:
    static const KXSharedPtr<KXTextParagraphEntry> &shared();
};

#endif // RESETBIDIENTRY_H
