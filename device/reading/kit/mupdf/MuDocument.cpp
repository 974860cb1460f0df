#include "MuDocument.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "KitDocumentClient.h"
#include "KitStream.h"
#include "MuContext.h"
#include "MuLocation.h"
#include "MuPageLabels.h"
#include "MuRenderer.h"

namespace {

// Opens the bytes as a document of the MIME type; null with the message
// when MuPDF refuses them. MuPDF reads the bytes where they are (a copy
// would hold a second book in memory): they must outlive the document.
fz_document *muDocumentOpen(fz_context *ctx, const std::string &bytes, const char *magic,
                            char *message, std::size_t messageSize) {
    fz_document *doc = nullptr;
    fz_buffer *buffer = nullptr;
    fz_stream *stream = nullptr;
    fz_var(doc);
    fz_var(buffer);
    fz_var(stream);
    fz_try(ctx) {
        buffer = fz_new_buffer_from_shared_data(
            ctx, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
        stream = fz_open_buffer(ctx, buffer);
        doc = fz_open_document_with_stream(ctx, magic, stream);
    }
    fz_always(ctx) {
        fz_drop_stream(ctx, stream);
        fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) {
        doc = nullptr;
        std::snprintf(message, messageSize, "%s", fz_caught_message(ctx));
    }
    return doc;
}

// Checks the pages of a PDF's page tree in one walk, in page order: each
// must be a dictionary and, in a repaired file (one cut short, say), its
// contents must be there. Looked up one by one, page n walked the kids
// before it, and a flat tree of 30,000 kids took minutes. Throws when a
// page is damaged or missing; the caller owns the walk's containers, so
// that the jump out of here leaves nothing behind.
void muDocumentCheckPageTree(fz_context *ctx, pdf_document *pdf, int count,
                             std::vector<pdf_obj *> &pending, std::set<int> &walked) {
    const bool repaired = pdf_was_repaired(ctx, pdf) != 0;
    pdf_obj *root = pdf_dict_get(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, pdf), PDF_NAME(Root)),
                                 PDF_NAME(Pages));
    // Nodes still to walk, the next one last; each node once (a damaged
    // tree may name a node from many places or from inside itself).
    pending.assign(1, root);
    walked.clear();
    int page = 0;
    while (!pending.empty() && page < count) {
        pdf_obj *node = pending.back();
        pending.pop_back();
        if (pdf_is_indirect(ctx, node) && !walked.insert(pdf_to_num(ctx, node)).second) {
            continue;
        }
        pdf_obj *kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
        if (pdf_name_eq(ctx, pdf_dict_get(ctx, node, PDF_NAME(Type)), PDF_NAME(Pages)) ||
            pdf_is_array(ctx, kids)) {
            for (int i = pdf_array_len(ctx, kids) - 1; i >= 0; --i) {
                pending.push_back(pdf_array_get(ctx, kids, i));
            }
            continue;
        }
        ++page;
        pdf_obj *contents = pdf_dict_get(ctx, node, PDF_NAME(Contents));
        if (!pdf_is_dict(ctx, node) ||
            (repaired && contents != nullptr && !pdf_is_stream(ctx, contents) &&
             !pdf_is_array(ctx, contents))) {
            fz_throw(ctx, FZ_ERROR_GENERIC, "page %d is damaged", page);
        }
    }
    if (page < count) {
        fz_throw(ctx, FZ_ERROR_GENERIC, "page %d is missing", page + 1);
    }
}

// Lays out (an ePub) and counts the pages; -1 with the message on failure.
// Only the first page is loaded: loading every page of a long PDF kept the
// reader waiting before it could answer a key. A damaged PDF still fails
// here rather than on a later page turn: its page tree is checked.
int muDocumentCheckPages(fz_context *ctx, fz_document *doc, bool epub, float width, float height,
                         char *message, std::size_t messageSize) {
    int count = -1;
    fz_page *page = nullptr;
    // Outside the try block: a longjmp out of it must not skip their
    // destructors.
    std::vector<pdf_obj *> pending;
    std::set<int> walked;
    fz_var(count);
    fz_var(page);
    fz_try(ctx) {
        if (epub) {
            fz_layout_document(ctx, doc, width, height, MuDocument::LayoutEm);
        }
        count = fz_count_pages(ctx, doc);
        if (count > 0) {
            page = fz_load_page(ctx, doc, 0);
            fz_drop_page(ctx, page);
            page = nullptr;
        }
        pdf_document *pdf = pdf_specifics(ctx, doc);
        if (pdf != nullptr) {
            muDocumentCheckPageTree(ctx, pdf, count, pending, walked);
        }
    }
    fz_catch(ctx) {
        fz_drop_page(ctx, page);
        count = -1;
        std::snprintf(message, messageSize, "%s", fz_caught_message(ctx));
    }
    return count;
}

// Whether a page draws images, its own or those of the forms it draws.
// Throws on a damaged page; the caller owns the walk's containers.
bool muDocumentDrawsImages(fz_context *ctx, pdf_document *pdf, int page,
                           std::vector<pdf_obj *> &pending, std::set<int> &walked) {
    pending.assign(
        1, pdf_dict_get_inheritable(ctx, pdf_lookup_page_obj(ctx, pdf, page), PDF_NAME(Resources)));
    walked.clear();
    while (!pending.empty()) {
        pdf_obj *objects = pdf_dict_get(ctx, pending.back(), PDF_NAME(XObject));
        pending.pop_back();
        for (int i = 0, n = pdf_dict_len(ctx, objects); i < n; ++i) {
            pdf_obj *object = pdf_dict_get_val(ctx, objects, i);
            // Each object once: a form may draw itself.
            if (pdf_is_indirect(ctx, object) && !walked.insert(pdf_to_num(ctx, object)).second) {
                continue;
            }
            pdf_obj *subtype = pdf_dict_get(ctx, object, PDF_NAME(Subtype));
            if (pdf_name_eq(ctx, subtype, PDF_NAME(Image))) {
                return true;
            }
            if (pdf_name_eq(ctx, subtype, PDF_NAME(Form))) {
                pending.push_back(pdf_dict_get(ctx, object, PDF_NAME(Resources)));
            }
        }
    }
    return false;
}

} // namespace

MuDocument::MuDocument(kit::DocumentClient *client, bool epub) : client_(client), epub_(epub) {}

MuDocument::~MuDocument() {
    if (renderer_ != nullptr) {
        renderer_->documentGone();
    }
    fz_drop_document(MuContext::get(), doc_);
}

void MuDocument::release() {
    delete this;
}

void MuDocument::rendererGone(MuRenderer *renderer) {
    if (renderer_ == renderer) {
        renderer_ = nullptr;
    }
}

void MuDocument::fail(const std::string &message) {
    if (doc_ != nullptr) {
        fz_drop_document(MuContext::get(), doc_);
        doc_ = nullptr;
    }
    std::string().swap(bytes_);
    pages_ = 0;
    if (client_ != nullptr) {
        if (!message.empty()) {
            client_->reportDocumentProcessError(message);
        }
        client_->reportDocumentLoading(kit::DocumentClient::LoadingFailed);
    }
}

void MuDocument::setURL(const std::string &url) {
    fz_context *ctx = MuContext::get();
    if (client_ == nullptr || ctx == nullptr || doc_ != nullptr) {
        return;
    }
    client_->reportDocumentLoading(kit::DocumentClient::LoadingStarted);
    kit::Stream *stream = client_->openResourceStream(url, 0);
    if (stream == nullptr) {
        fail("cannot open " + url);
        return;
    }
    const bool read = stream->readAll(bytes_);
    stream->release();
    if (!read || bytes_.empty()) {
        fail("cannot read " + url);
        return;
    }
    char message[256] = "";
    doc_ = muDocumentOpen(ctx, bytes_, epub_ ? "application/epub+zip" : "application/pdf", message,
                          sizeof message);
    if (doc_ == nullptr) {
        fail(message);
        return;
    }
    if (!unlock()) {
        fail(std::string());
        return;
    }
    pages_ = muDocumentCheckPages(ctx, doc_, epub_, layoutWidth_, layoutHeight_, message,
                                  sizeof message);
    if (pages_ <= 0) {
        fail(pages_ == 0 ? "the document has no pages" : message);
        return;
    }
    client_->reportDocumentLoading(kit::DocumentClient::Loaded);
}

bool MuDocument::unlock() {
    fz_context *ctx = MuContext::get();
    if (!fz_needs_password(ctx, doc_)) {
        return true;
    }
    for (int attempt = 0; attempt < PasswordTries; ++attempt) {
        passwordGiven_ = false;
        password_.clear();
        client_->askDocumentPassword();
        // An empty answer (a cancelled prompt) ends the opening.
        if (!passwordGiven_ || password_.empty()) {
            break;
        }
        const int authenticated = fz_authenticate_password(ctx, doc_, password_.c_str());
        std::fill(password_.begin(), password_.end(), '\0');
        password_.clear();
        if (authenticated != 0) {
            return true;
        }
    }
    return false;
}

void MuDocument::setDocumentPassword(const std::string &password) {
    password_ = password;
    passwordGiven_ = true;
}

kit::Renderer *MuDocument::createRenderer(kit::RendererClient *client) {
    if (doc_ == nullptr || renderer_ != nullptr) {
        return nullptr;
    }
    renderer_ = new MuRenderer(*this, client);
    return renderer_;
}

void MuDocument::forgetPictures(int page) {
    fz_context *ctx = MuContext::get();
    pdf_document *pdf = doc_ == nullptr ? nullptr : pdf_specifics(ctx, doc_);
    if (pdf == nullptr || page < 0 || page >= pages_) {
        return;
    }
    std::vector<pdf_obj *> pending;
    std::set<int> walked;
    bool images = true;
    fz_var(images);
    fz_try(ctx) {
        images = muDocumentDrawsImages(ctx, pdf, page, pending, walked);
    }
    fz_catch(ctx) {}
    // MuPDF names no store item by its page, and taking one image out of
    // its store leaves the store counting it: the whole store goes, fonts
    // and all, which a page of text alone keeps.
    if (images) {
        fz_empty_store(ctx);
    }
}

double MuDocument::getPageCount() {
    return pages_;
}

void MuDocument::layout(float width, float height) {
    if (!epub_ || doc_ == nullptr || width <= 0.0f || height <= 0.0f ||
        (width == layoutWidth_ && height == layoutHeight_)) {
        return;
    }
    fz_context *ctx = MuContext::get();
    fz_try(ctx) {
        fz_layout_document(ctx, doc_, width, height, LayoutEm);
    }
    fz_catch(ctx) {}
    layoutWidth_ = width;
    layoutHeight_ = height;
    pages_ = MuContext::countPages(doc_);
}

// An ePub mark is its chapter (high half) and where the page starts in the
// chapter, in millionths of the chapter's pages (low half): MuPDF's own
// bookmarks name layout boxes of one opening and do not outlive it.
uint64_t MuDocument::markOfPage(int page) const {
    if (!epub_) {
        return page < 0 ? 0 : static_cast<uint64_t>(page);
    }
    fz_context *ctx = MuContext::get();
    uint64_t mark = 0;
    fz_var(mark);
    fz_try(ctx) {
        const fz_location location = fz_location_from_page_number(ctx, doc_, page);
        const int64_t pages = fz_count_chapter_pages(ctx, doc_, location.chapter);
        uint64_t share = 0;
        if (pages > 0) {
            share = static_cast<uint64_t>(
                (static_cast<int64_t>(location.page) * MarkScale + pages - 1) / pages);
        }
        mark = (static_cast<uint64_t>(location.chapter) << 32) | share;
    }
    fz_catch(ctx) {
        mark = 0;
    }
    return mark;
}

int MuDocument::pageOfMark(uint64_t mark) const {
    int page = 0;
    if (!epub_) {
        page = mark > static_cast<uint64_t>(std::numeric_limits<int>::max())
                   ? pages_ - 1
                   : static_cast<int>(mark);
    } else {
        fz_context *ctx = MuContext::get();
        const uint64_t share = std::min<uint64_t>(mark & 0xFFFFFFFFu, MarkScale);
        const uint64_t wanted = mark >> 32;
        fz_var(page);
        fz_try(ctx) {
            const int chapters = fz_count_chapters(ctx, doc_);
            const int chapter =
                wanted >= static_cast<uint64_t>(chapters) ? chapters - 1 : static_cast<int>(wanted);
            const int64_t pages = fz_count_chapter_pages(ctx, doc_, chapter);
            int inChapter = static_cast<int>(static_cast<int64_t>(share) * pages / MarkScale);
            if (inChapter >= pages) {
                inChapter = static_cast<int>(pages) - 1;
            }
            page = fz_page_number_from_location(
                ctx, doc_, fz_make_location(chapter, inChapter < 0 ? 0 : inChapter));
        }
        fz_catch(ctx) {
            page = 0;
        }
    }
    if (page >= pages_) {
        page = pages_ - 1;
    }
    return page < 0 ? 0 : page;
}

std::string MuDocument::markText(uint64_t mark) {
    return std::to_string(mark >> 32) + "." + std::to_string(mark & 0xFFFFFFFFu);
}

bool MuDocument::parseMarkText(const std::string &text, uint64_t &mark) {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size() || dot > 10 ||
        text.size() - dot - 1 > 10) {
        return false;
    }
    uint64_t high = 0;
    uint64_t low = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == dot) {
            continue;
        }
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        uint64_t &part = i < dot ? high : low;
        part = part * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    if (high > 0xFFFFFFFFu || low > 0xFFFFFFFFu) {
        return false;
    }
    mark = (high << 32) | low;
    return true;
}

kit::Location *MuDocument::getLocationFromPagePosition(double position) {
    if (pages_ <= 0 || !(position == position)) {
        return nullptr;
    }
    int page = position < 0.0 ? 0 : (position >= pages_ ? pages_ - 1 : static_cast<int>(position));
    const uint64_t mark = markOfPage(page);
    return new MuLocation(*this, mark, markText(mark));
}

kit::Location *MuDocument::getLocationFromBookmark(const std::string &bookmark) {
    uint64_t mark = 0;
    if (pages_ <= 0 || !parseMarkText(bookmark, mark)) {
        return nullptr;
    }
    return new MuLocation(*this, mark, bookmark);
}

std::string MuDocument::getPageName(double position) {
    if (pages_ <= 0 || !(position == position)) {
        return std::string();
    }
    const int page =
        position < 0.0 ? 0 : (position >= pages_ ? pages_ - 1 : static_cast<int>(position));
    if (!epub_) {
        std::string label;
        if (MuPageLabels::label(MuContext::get(), doc_, page, label)) {
            return label;
        }
    }
    return std::to_string(page + 1);
}

std::string MuDocument::pageText(int page) const {
    fz_context *ctx = MuContext::get();
    if (doc_ == nullptr || page < 0 || page >= pages_) {
        return std::string();
    }
    fz_buffer *buffer = nullptr;
    fz_var(buffer);
    fz_try(ctx) {
        fz_stext_options options;
        std::memset(&options, 0, sizeof options);
        MuContext::beginPage();
        buffer = fz_new_buffer_from_page_number(ctx, doc_, page, &options);
    }
    fz_always(ctx) {
        MuContext::endPage();
    }
    fz_catch(ctx) {
        buffer = nullptr;
    }
    if (buffer == nullptr) {
        return std::string();
    }
    unsigned char *data = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
    std::string text(reinterpret_cast<const char *>(data), size);
    fz_drop_buffer(ctx, buffer);
    return text;
}

std::string MuDocument::getText(const kit::Location *start, const kit::Location *end) {
    if (start == nullptr || end == nullptr || pages_ <= 0) {
        return std::string();
    }
    const int first = static_cast<int>(start->position());
    const int last = static_cast<int>(end->position());
    std::string text;
    for (int page = first; page <= last && page < pages_; ++page) {
        text += pageText(page);
    }
    return text;
}

double MuLocation::position() const {
    return document_.pageOfMark(mark_);
}
