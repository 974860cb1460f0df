#include "MuContext.h"

#include <mupdf/fitz.h>

namespace {

void muContextQuiet(void *, const char *) {}

} // namespace

fz_context *MuContext::get() {
    static fz_context *context = [] {
        fz_context *ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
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
