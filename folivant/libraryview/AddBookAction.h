#ifndef ADDBOOKACTION_H
#define ADDBOOKACTION_H

#include "KXApplication.h"
#include "KXOpenFileDialog.h"

// Adds a chosen book file to the library: the book information dialog shows
// what was read from it, acceptance adds and opens it.
class AddBookAction : public KXApplication::Action {
public:
    explicit AddBookAction(int visibleInModes) : myModes(visibleInModes) {}

    bool isVisible() const override;
    void run() override;

private:
    const int myModes;
};

// Offers every file.
class BookFileFilter : public KXOpenFileDialog::Filter {
public:
    bool accepts(const KXFile &) const override { return true; }
};

#endif // ADDBOOKACTION_H
