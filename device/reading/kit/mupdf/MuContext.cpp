#include "MuContext.h"

#include <mupdf/fitz.h>

#include <cstdlib>

namespace {

void muContextQuiet(void *, const char *) {}

// No request of a document the board can show comes near this; a damaged
// file can ask for far more (repairing a cross-reference table that names
// object 8,000,000 wants hundreds of megabytes, zeroed). Refused, the
// request fails the opening with a message instead of the whole memory.
const std::size_t MuContextMaxAllocation = std::size_t(128) << 20;

void *muContextMalloc(void *, std::size_t size) {
    return size > MuContextMaxAllocation ? nullptr : std::malloc(size);
}

void *muContextRealloc(void *, void *old, std::size_t size) {
    return size > MuContextMaxAllocation ? nullptr : std::realloc(old, size);
}

void muContextFree(void *, void *pointer) {
    std::free(pointer);
}

const fz_alloc_context MuContextAllocator = {nullptr, muContextMalloc, muContextRealloc,
                                             muContextFree};

} // namespace

fz_context *MuContext::get() {
    static fz_context *context = [] {
        fz_context *ctx = fz_new_context(&MuContextAllocator, nullptr, FZ_STORE_DEFAULT);
        if (ctx == nullptr) {
            return ctx;
        }
        // Failures reach the host as reports; MuPDF's own lines would
        // repeat them.
        fz_set_warning_callback(ctx, muContextQuiet, nullptr);
        fz_set_error_callback(ctx, muContextQuiet, nullptr);
        fz_try(ctx) {
            fz_register_document_handlers(ctx);
        }
        fz_catch(ctx) {}
        return ctx;
    }();
    return context;
}

int MuContext::countPages(fz_document *doc) {
    fz_context *ctx = get();
    int count = 0;
    fz_var(count);
    fz_try(ctx) {
        count = fz_count_pages(ctx, doc);
    }
    fz_catch(ctx) {
        count = 0;
    }
    return count;
}
