#ifndef CREATECONTENTSTABLEOPTIONENTRY_H
#define CREATECONTENTSTABLEOPTIONENTRY_H

#include "KXSimpleBooleanOptionEntry.h"

class PlainTextInfoPage;

// Whether a plain text gets a contents table from its section starts; the
// page's empty-lines entry is shown only while the box is ticked.
class CreateContentsTableOptionEntry : public KXSimpleBooleanOptionEntry {
public:
    // The page must outlive the entry.
    explicit CreateContentsTableOptionEntry(PlainTextInfoPage &page);

    void onStateChanged(bool state) override;

private:
    PlainTextInfoPage &myPage;
};

#endif // CREATECONTENTSTABLEOPTIONENTRY_H
