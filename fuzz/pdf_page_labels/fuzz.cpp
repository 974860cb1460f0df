// A PDF from anywhere: the label of each of its first pages from the
// catalogue's page-label tree, however the tree loops, nests or lies
// about its numbers. MuPDF repairs what it can of the rest of the file.
#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "MuContext.h"
#include "MuPageLabels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fz_context *ctx = MuContext::get();
    if (ctx == nullptr) {
        return 0;
    }
    fz_stream *stream = nullptr;
    fz_document *doc = nullptr;
    fz_var(stream);
    fz_var(doc);
    fz_try(ctx) {
        stream = fz_open_memory(ctx, data, size);
        doc = fz_open_document_with_stream(ctx, "application/pdf", stream);
    }
    fz_catch(ctx) {
        doc = nullptr;
    }
    if (doc != nullptr) {
        const int pages = MuContext::countPages(doc);
        std::string label;
        for (int page = 0; page < pages && page < 8; ++page) {
            MuPageLabels::label(ctx, doc, page, label);
        }
        // Far beyond the last page, as a damaged page count may ask.
        MuPageLabels::label(ctx, doc, 0x7FFFFFFF, label);
        fz_drop_document(ctx, doc);
    }
    fz_drop_stream(ctx, stream);
    if (size > 0) {
        const int value = static_cast<int>(size * 2654435761u) ^ (data[0] << 24);
        MuPageLabels::number(static_cast<char>(data[0]), value);
    }
    return 0;
}
