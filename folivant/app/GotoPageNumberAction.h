#ifndef GOTOPAGENUMBERACTION_H
#define GOTOPAGENUMBERACTION_H

#include <string>

#include "ModeDependentAction.h"

// Jumps to the page number typed in the device input dialog, clamped to
// the pages of the book.
class GotoPageNumberAction : public ModeDependentAction {
public:
    explicit GotoPageNumberAction(const std::string &parameter)
        : ModeDependentAction(1), myParameter(parameter) {}
    bool isVisible() const override { return true; }
    bool isEnabled() const override { return true; }
    void run() override;

    // The page a typed text leads to among pageCount pages (from 1).
    static int clampedPage(const std::string &typed, int pageCount);

private:
    const std::string myParameter;
};

#endif // GOTOPAGENUMBERACTION_H
