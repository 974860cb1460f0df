#include <gtest/gtest.h>

#include <string>

#include "../FormatsTestSupport.h"
#include "CHMDirectory.h"
#include "CHMTextStream.h"
#include "KXInputStream.h"
#include "KXMemoryInputStream.h"

TEST(CHMTextStreamTest, ACutTextIsTheStartOfTheWholeText) {
    // Detection reads a cut text, which makes the pages' texts only as
    // long as the cut needs: what it sees must be the whole text's start,
    // whether the cut falls inside a page, at its end or at a line feed.
    FormatsScope scope;
    CHMDirectory directory(std::string(QUILLO_TEST_DATA) + "/formats/chm/harbour.chm");
    KXSharedPtr<KXInputStream> file(new KXMemoryInputStream(fileBytes(directory.filePath())));
    ASSERT_TRUE(file->open());
    ASSERT_TRUE(directory.read(*file));
    CHMTextStream whole(directory, file);
    ASSERT_TRUE(whole.open());
    const std::string text = readInChunks(whole, 4096);
    ASSERT_GT(text.size(), CHMTextStream::PageLimit + 1000);
    std::vector<std::size_t> cuts = {1,
                                     4095,
                                     CHMTextStream::PageLimit - 1,
                                     CHMTextStream::PageLimit,
                                     CHMTextStream::PageLimit + 1,
                                     CHMTextStream::PageLimit + 2,
                                     text.size() - 1,
                                     text.size(),
                                     text.size() + 100};
    for (std::size_t at = text.find('\n', 20000); at != std::string::npos && cuts.size() < 40;
         at = text.find('\n', at + 9000)) {
        cuts.push_back(at);
        cuts.push_back(at + 1);
    }
    for (std::size_t cut : cuts) {
        CHMTextStream cutText(directory, file, cut);
        ASSERT_TRUE(cutText.open());
        std::string once(cut + 10, '\0');
        once.resize(cutText.read(&once[0], once.size()));
        EXPECT_TRUE(text.substr(0, cut) == once) << "cut at " << cut << ", " << once.size();
        ASSERT_TRUE(cutText.open());
        EXPECT_TRUE(text.substr(0, cut) == readInChunks(cutText, 1000)) << "cut at " << cut;
    }
}
