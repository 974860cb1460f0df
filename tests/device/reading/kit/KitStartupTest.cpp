/*
 * Checks the kit's start-up and its reading of file URLs: which types get a document once the
 * start-up has run three times, and that a path the view turns into a URL comes back unchanged
 * from the kit.
 */
#include <gtest/gtest.h>

#include <string>

#include "Host.h"
#include "KitDocument.h"
#include "KitPartition.h"
#include "KitPlatform.h"
#include "KitTimer.h"
#include "MasterTimerImpl.h"
#include "Pdf_Djvu_View.h"

namespace {

TEST(KitStartupTest, RepeatedStartUpsMakeDocumentsForPdfAndEpubOnly) {
    for (int run = 0; run < 3; ++run) {
        Pdf_Djvu_View::runKitStartup();
    }
    EXPECT_EQ(kit::hostTimer(), &KitMasterTimer);
    EXPECT_EQ(kit::versionInfo("product"), "Quillo");
    emh::Host host("file:///nothing.pdf");
    struct Case {
        const char *type;
        bool made;
    };
    // The refused types include a near miss: application/psf differs from the PDF type by one
    // letter and must still give null.
    const Case cases[] = {{"application/pdf", true},  {"application/epub+zip", true},
                          {"application/psf", false}, {"image/svg+xml", false},
                          {"text/html", false},       {"application/octet-stream", false}};
    for (const Case &c : cases) {
        kit::Document *document = kit::Document::createDocument(&host, c.type);
        EXPECT_EQ(document != nullptr, c.made) << c.type;
        if (document != nullptr) {
            document->release();
        }
    }
}

TEST(KitStartupTest, FileUrlsDecodeToTheirPaths) {
    struct Case {
        const char *url;
        const char *path;
    };
    // A plus sign is read as a space, so a literal one has to arrive as %2B. An escape that is not
    // hexadecimal stays as written, while %00 empties the whole path.
    const Case cases[] = {
        {"file:///tmp/test.pdf", "/tmp/test.pdf"},
        {"file:///a+b/c%2Bd%25e.pdf", "/a b/c+d%e.pdf"},
        {"file:///B%C3%BCcher.pdf", "/B\xc3\xbc"
                                    "cher.pdf"},
        {"file:///bad%zzname", "/bad%zzname"},
        {"file:///cut%00.pdf", ""},
        {"http://host/x.pdf", ""},
        {"data:,x", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(kit::pathOfFileURL(c.url), c.path) << c.url;
    }
    // What the view builds, the partition reads back.
    const std::string path = "/tmp/Mein B\xc3\xbc"
                             "cher + 100%.pdf";
    EXPECT_EQ(kit::pathOfFileURL(Pdf_Djvu_View::fileUrl(path)), path);
}

} // namespace
