#ifndef DICTLOOKUPBUDGET_H
#define DICTLOOKUPBUDGET_H

#include <cstdint>

// What one look-up may hold: the records it reads and the markup it makes
// of them, in bytes, counted where they are allocated. A dictionary's
// index states each record's size, and a dictzip chunk inflates a small
// file to any size, so a record is taken before it is read: a look-up
// that would go past the budget stops, and the word counts as not found.
class DictLookupBudget {
public:
    // Enough for the longest entries of real dictionaries many times
    // over, and small beside the book that is open while one is shown.
    static constexpr uint64_t kLookupBytes = 4 * 1024 * 1024;

    explicit DictLookupBudget(uint64_t bytes = kLookupBytes) : left_(bytes) {}

    // Takes bytes from what is left; false (nothing taken, and every later
    // take refused) when they do not fit.
    bool take(uint64_t bytes) {
        if (spent_ || bytes > left_) {
            spent_ = true;
            return false;
        }
        left_ -= bytes;
        return true;
    }
    // True once a take was refused.
    bool spent() const { return spent_; }

private:
    uint64_t left_;
    bool spent_ = false;
};

#endif // DICTLOOKUPBUDGET_H
