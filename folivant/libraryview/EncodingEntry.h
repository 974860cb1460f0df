#ifndef ENCODINGENTRY_H
#define ENCODINGENTRY_H

#include "AbstractEncodingEntry.h"

class KXStringOption;

// An encoding choice stored in a string option.
class EncodingEntry : public AbstractEncodingEntry {
public:
    explicit EncodingEntry(KXStringOption &option);

    void onAcceptValue(const std::string &encodingName) override;

private:
    KXStringOption &myOption;
};

#endif // ENCODINGENTRY_H
