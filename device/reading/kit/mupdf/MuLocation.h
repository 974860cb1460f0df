#ifndef MULOCATION_H
#define MULOCATION_H

#include "KitLocation.h"

// A location of a MuPDF document: the 0-based page and its bookmark text.
class MuLocation : public kit::Location {
public:
    MuLocation(int page, std::string bookmark) : page_(page), bookmark_(std::move(bookmark)) {}
    double position() const override { return page_; }
    std::string bookmark() const override { return bookmark_; }
    void release() override { delete this; }
    int page() const { return page_; }

private:
    int page_;
    std::string bookmark_;
};

#endif // MULOCATION_H
