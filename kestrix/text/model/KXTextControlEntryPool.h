#ifndef KXTEXTCONTROLENTRYPOOL_H
#define KXTEXTCONTROLENTRYPOOL_H

#include <map>

#include "KXSharedPtr.h"
#include "KXTextControlEntry.h"

// Every control record of one kind and flag, in every model, decodes to the
// same object; after the first one, decoding allocates nothing.
class KXTextControlEntryPool {
public:
    static KXTextControlEntryPool &pool();

    KXSharedPtr<KXTextParagraphEntry> controlEntry(unsigned char kind, bool start);

private:
    KXTextControlEntryPool() = default;

    std::map<unsigned char, KXSharedPtr<KXTextParagraphEntry>> myStartEntries;
    std::map<unsigned char, KXSharedPtr<KXTextParagraphEntry>> myEndEntries;
};

#endif // KXTEXTCONTROLENTRYPOOL_H
