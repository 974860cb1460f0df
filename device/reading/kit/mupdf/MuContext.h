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
};

#endif // MUCONTEXT_H
