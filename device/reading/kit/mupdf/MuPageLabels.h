#ifndef MUPAGELABELS_H
#define MUPAGELABELS_H

#include <string>

struct fz_context;
struct fz_document;

// The page labels of a PDF (its catalogue's number tree of label ranges:
// a prefix, a numbering style and a first number).
class MuPageLabels {
public:
    // The label of the 0-based page; false when the document has no label
    // for it (not a PDF, no label tree, no range before the page).
    static bool label(fz_context *ctx, fz_document *doc, int page, std::string &label);
    // The number in a style: D decimal, R and r roman, A and a letters
    // (AA after Z), anything else nothing.
    static std::string number(char style, int value);
};

#endif // MUPAGELABELS_H
