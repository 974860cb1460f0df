#ifndef KXPOPUPDATA_H
#define KXPOPUPDATA_H

#include <cstddef>
#include <string>

// The entries of a toolbar pop-up list tied to an action. This device has no
// toolbar, so nothing asks for them; the reading application still provides
// its recent-books list this way.
class KXPopupData {
public:
    virtual ~KXPopupData() = default;

    // Changes whenever the entries change, so a pop-up knows to rebuild.
    virtual int id() const = 0;
    virtual std::size_t count() const = 0;
    virtual std::string text(std::size_t index) = 0;
    virtual void run(std::size_t index) = 0;
};

#endif // KXPOPUPDATA_H
