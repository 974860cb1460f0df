#include "MuContext.h"

#include <mupdf/fitz.h>

#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

void muContextQuiet(void *, const char *) {}

// No request of a document the board can show comes near this; a damaged
// file can ask for far more (repairing a cross-reference table that names
// object 8,000,000 wants hundreds of megabytes, zeroed). Refused, the
// request fails the opening with a message instead of the whole memory.
const std::size_t MuContextMaxAllocation = std::size_t(128) << 20;

// The bytes MuPDF holds, counted by the allocator.
std::atomic<std::size_t> muContextHeld{0};
// The most MuPDF may hold while a page is read (none outside one), and
// whether that refused an allocation.
std::atomic<std::size_t> muContextPageLimit{SIZE_MAX};
std::atomic<bool> muContextPageRefused{false};
int muContextPageDepth = 0;

// A reallocation holds its old block until the new one is made: both count.
bool muContextRefuses(std::size_t size) {
    if (size > MuContextMaxAllocation) {
        return true;
    }
    if (size > muContextPageLimit || muContextHeld > muContextPageLimit - size) {
        muContextPageRefused = true;
        return true;
    }
    return false;
}

void *muContextMalloc(void *, std::size_t size) {
    void *pointer = muContextRefuses(size) ? nullptr : std::malloc(size);
    if (pointer != nullptr) {
        muContextHeld += malloc_usable_size(pointer);
    }
    return pointer;
}

void *muContextRealloc(void *, void *old, std::size_t size) {
    if (muContextRefuses(size)) {
        return nullptr;
    }
    const std::size_t before = old != nullptr ? malloc_usable_size(old) : 0;
    void *pointer = std::realloc(old, size);
    if (pointer != nullptr) {
        muContextHeld += malloc_usable_size(pointer);
        muContextHeld -= before;
    } else if (size == 0) {
        muContextHeld -= before;
    }
    return pointer;
}

void muContextFree(void *, void *pointer) {
    if (pointer != nullptr) {
        muContextHeld -= malloc_usable_size(pointer);
    }
    std::free(pointer);
}

// What MuPDF keeps of the pages it has drawn (decoded pictures above all)
// for the next drawing. Its own default, 256 MB, is more than the board
// has: every picture of a scanned book stayed, and paging through one
// grew the program by each page's picture. This holds the picture of a
// page at the panel's size beside the fonts; pictures of pages turned past,
// or of a page drawn at a large zoom step, are decoded again when drawn.
const std::size_t MuContextStoreLimit = std::size_t(4) << 20;

const fz_alloc_context MuContextAllocator = {nullptr, muContextMalloc, muContextRealloc,
                                             muContextFree};

} // namespace

fz_context *MuContext::get() {
    static fz_context *context = [] {
        fz_context *ctx = fz_new_context(&MuContextAllocator, nullptr, MuContextStoreLimit);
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

std::size_t MuContext::heldBytes() {
    return muContextHeld;
}

void MuContext::beginPage() {
    if (muContextPageDepth++ == 0) {
        muContextPageRefused = false;
        const std::size_t held = muContextHeld;
        muContextPageLimit = held > SIZE_MAX - PageBytes ? SIZE_MAX : held + PageBytes;
    }
}

bool MuContext::endPage() {
    if (muContextPageDepth > 0 && --muContextPageDepth == 0) {
        muContextPageLimit = SIZE_MAX;
    }
    return muContextPageRefused;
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
