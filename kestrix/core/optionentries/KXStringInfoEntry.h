#ifndef KXSTRINGINFOENTRY_H
#define KXSTRINGINFOENTRY_H

#include <cstdint>
#include <string>

#include "KXStringOptionEntry.h"

// A read-only line of information (the book dialogs' sizes and paths):
// inactive from the start, so its control is disabled when first shown.
class KXStringInfoEntry : public KXStringOptionEntry {
public:
    explicit KXStringInfoEntry(const std::string &text);
    explicit KXStringInfoEntry(std::uint32_t number);

    using KXTextOptionEntry::onAccept;
    std::string initialValue() const override { return myText; }
    void onAccept(const std::string &value) override;

private:
    std::string myText;
};

#endif // KXSTRINGINFOENTRY_H
