#ifndef MUDOCUMENT_H
#define MUDOCUMENT_H

#include <cstdint>
#include <string>

#include "KitDocument.h"

struct fz_document;
class MuRenderer;

// A PDF or ePub document on MuPDF. The file's bytes come through the
// client's resource stream for the document's URL; an ePub is laid out at
// the renderer's viewport, a PDF keeps its own pages.
class MuDocument : public kit::Document {
public:
    // The ePub layout before a renderer sets its viewport (the reflow page
    // of zoom step 0, in document units).
    static constexpr float DefaultLayoutWidth = 560.0f;
    static constexpr float DefaultLayoutHeight = 760.0f;
    static constexpr float LayoutEm = 11.0f;
    // Wrong passwords asked for before the loading fails.
    static constexpr int PasswordTries = 3;
    // The scale of a page's place in its ePub chapter.
    static constexpr int64_t MarkScale = 1000000;

    MuDocument(kit::DocumentClient *client, bool epub);

    void setURL(const std::string &url) override;
    kit::Renderer *createRenderer(kit::RendererClient *client) override;
    void setDocumentPassword(const std::string &password) override;
    double getPageCount() override;
    kit::Location *getLocationFromPagePosition(double position) override;
    kit::Location *getLocationFromBookmark(const std::string &bookmark) override;
    std::string getPageName(double position) override;
    std::string getText(const kit::Location *start, const kit::Location *end) override;
    void release() override;

    fz_document *handle() const { return doc_; }
    bool isEpub() const { return epub_; }
    int pageCount() const { return pages_; }
    // Lays an ePub out again (nothing for a PDF or the same size).
    void layout(float width, float height);
    // The bookmark mark of a page, and the page of a mark, in the present
    // layout.
    uint64_t markOfPage(int page) const;
    int pageOfMark(uint64_t mark) const;
    // Lets MuPDF drop the decoded pictures of a PDF page that draws images
    // (nothing for an ePub): the page is no longer shown.
    void forgetPictures(int page);
    // The text of one page; empty when it cannot be read.
    std::string pageText(int page) const;
    void rendererGone(MuRenderer *renderer);

    // The bookmark text of a mark: its two 32-bit halves as "high.low".
    static std::string markText(uint64_t mark);
    // False unless the text is digits, one "." and digits, in range.
    static bool parseMarkText(const std::string &text, uint64_t &mark);

private:
    ~MuDocument() override;
    void fail(const std::string &message);
    bool unlock();

    kit::DocumentClient *client_;
    bool epub_;
    // The file's bytes, which MuPDF reads in place while doc_ lives.
    std::string bytes_;
    fz_document *doc_ = nullptr;
    MuRenderer *renderer_ = nullptr;
    int pages_ = 0;
    float layoutWidth_ = DefaultLayoutWidth;
    float layoutHeight_ = DefaultLayoutHeight;
    std::string password_;
    bool passwordGiven_ = false;
};

#endif // MUDOCUMENT_H
