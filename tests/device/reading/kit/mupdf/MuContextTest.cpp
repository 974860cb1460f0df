/*
 * Feeds MuPDF damaged PDFs from memory to check its repair: a huge object number must end quickly
 * with no pages, and a small file without a cross-reference table must still open with its one
 * page.
 */
#include <gtest/gtest.h>

#include <mupdf/fitz.h>

#include <chrono>
#include <string>

#include "MuContext.h"
#include "MuPageLabels.h"

namespace {

// Opens the bytes as a PDF; false when MuPDF refuses them.
bool muContextTestOpens(const std::string &bytes, int &pages) {
    fz_context *ctx = MuContext::get();
    fz_stream *stream = nullptr;
    fz_document *doc = nullptr;
    // MuPDF's try and catch jump with longjmp, so without fz_var a variable changed inside the try
    // could have an indeterminate value after a failure.
    fz_var(stream);
    fz_var(doc);
    fz_try(ctx) {
        stream = fz_open_memory(ctx, reinterpret_cast<const unsigned char *>(bytes.data()),
                                bytes.size());
        doc = fz_open_document_with_stream(ctx, "application/pdf", stream);
    }
    fz_catch(ctx) {
        doc = nullptr;
    }
    pages = doc != nullptr ? MuContext::countPages(doc) : 0;
    // Both drops accept null, so a failure at either open call needs no path of its own.
    fz_drop_document(ctx, doc);
    fz_drop_stream(ctx, stream);
    return doc != nullptr;
}

} // namespace

TEST(MuContextTest, AFileNamingAnObjectOfMillionsFailsFastInsteadOfTakingTheMemory) {
    // Damaged beyond its cross-reference table: the repair would size the
    // table for object 8,388,000.
    const std::string huge = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog >>\nendobj\n"
                             "8388000 0 obj\n<< >>\nendobj\ntrailer\n<< /Root 1 0 R >>\n";
    const auto start = std::chrono::steady_clock::now();
    int pages = 0;
    // The result is ignored because refusing the file and opening it with no pages are both
    // acceptable.
    muContextTestOpens(huge, pages);
    EXPECT_EQ(0, pages);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));

    // An ordinary damaged file is still repaired and opened.
    const std::string plain = "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                              "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n"
                              "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>\n"
                              "endobj\ntrailer\n<< /Root 1 0 R >>\n";
    ASSERT_TRUE(muContextTestOpens(plain, pages));
    EXPECT_EQ(1, pages);
}
