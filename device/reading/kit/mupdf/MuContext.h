#ifndef MUCONTEXT_H
#define MUCONTEXT_H

#include <cstddef>

struct fz_context;
struct fz_document;

// The one MuPDF context of the program (documents live on the GUI thread
// only), made on first use with the document handlers registered and
// MuPDF's own messages kept off the error stream.
class MuContext {
public:
    static fz_context *get();
    // The pages of a document; 0 when MuPDF cannot count them.
    static int countPages(fz_document *doc);
    // The bytes MuPDF holds now: its documents, pages and what its store
    // keeps for the next drawing.
    static std::size_t heldBytes();

    // What reading one page's content (drawing it, or taking its text) may
    // add to what MuPDF holds. A page states its cost only in its content:
    // a path of millions of segments is a few hundred kilobytes deflated
    // and is held whole until it is stroked. Past the budget MuPDF's
    // allocations fail, and so does the page, instead of the program.
    static constexpr std::size_t PageBytes = std::size_t(64) << 20;
    // From now until endPage(), MuPDF holds at most what it holds now and
    // PageBytes; pages do not nest, so an inner beginPage() keeps the outer
    // budget.
    static void beginPage();
    // Whether an allocation was refused for the page since beginPage().
    static bool endPage();
};

#endif // MUCONTEXT_H
