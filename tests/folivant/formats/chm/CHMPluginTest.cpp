/*
 * Reads small fixture books through the CHM plugin and checks the models it fills: text, contents,
 * labels, pictures and the detected character set. The plugin tests share a fixture that gives
 * each one a fresh plugin and scope, and they call the plugin directly, first for a description
 * and then for a model. Damaged input must be refused, though a description may still succeed. The
 * link queue is tested without a book. The last test reads each book twice, once whole and once
 * with a listener that frees paragraphs during the read, and expects the same result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../FormatsTestSupport.h"
#include "BookModel.h"
#include "CHMFileImage.h"
#include "CHMPlugin.h"
#include "CHMReferenceQueue.h"
#include "FormatPluginRegistry.h"
#include "KXBookModelHooks.h"
#include "KXEntryBytes.h"
#include "KXFile.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"
#include "ReadingPassState.h"

namespace {

std::string chmPluginTestFixture(const std::string &name) {
    return std::string(QUILLO_TEST_DATA) + "/formats/chm/" + name;
}

class CHMPluginTest : public ::testing::Test {
protected:
    // The hook is reached through a shared accessor, so one set by an earlier test would otherwise
    // still be in place here.
    void SetUp() override { KXBookModelHooks::installed().readWithPlugin = nullptr; }
    void TearDown() override { FormatPluginRegistry::deleteInstance(); }

    // Declared before the plugin, so it is built first and destroyed last; TearDown runs while
    // both still exist.
    FormatsScope scope;
    CHMPlugin plugin;
};

// A paragraph as a reader of the text sees it: kind, record codes, text.
std::string chmPluginParagraphSeen(const KXTextParagraph &paragraph) {
    // Kind 0 with records of codes 7 and 9 gives "0:7,9,:" and then the text. Text entries are
    // joined, but each leaves its code, so a different split of the same text still shows.
    std::string seen = std::to_string(paragraph.kind()) + ":";
    std::string text;
    for (KXTextParagraphIterator it(paragraph); !it.atEnd(); it.next()) {
        seen += std::to_string(it.code()) + ",";
        if (it.code() == KXTextParagraphEntry::TEXT_ENTRY) {
            // The byte length is read from offset 1 and the characters start at offset 5. The
            // append goes by that length, not by a terminator.
            text.append(reinterpret_cast<const char *>(it.current() + 5),
                        KXEntryBytes::readUInt32(it.current() + 1));
        }
    }
    return seen + ":" + text;
}

// Takes every paragraph as soon as it is finished and frees it at once,
// as kxtool's dump does a piece at a time.
class CHMPluginTextTaker : public KXTextModel::ParagraphListener {
public:
    void paragraphFinished(KXTextModel &model, int index) override {
        // One string is stored per call, so the size equals the index only if paragraphs arrive
        // from 0 upwards without gaps or repeats, even after earlier ones were freed.
        EXPECT_EQ(static_cast<int>(seen.size()), index);
        seen.push_back(chmPluginParagraphSeen(*model.paragraph(index)));
        // Must come after the copy above, since releasing empties the paragraph.
        model.releaseFinishedParagraphs();
    }

    std::vector<std::string> seen;
};

} // namespace

TEST_F(CHMPluginTest, ReadsThePagesInContentsOrderWithTheirTree) {
    const std::string path = chmPluginTestFixture("harbour.chm");
    EXPECT_TRUE(plugin.acceptsFile(KXFile(path)));
    // The content is just "x", so acceptance rests on the name: the extension matches in any case
    // and must come last.
    EXPECT_TRUE(plugin.acceptsFile(KXFile(scope.writeFile("Guide.CHM", "x"))));
    EXPECT_FALSE(plugin.acceptsFile(KXFile(scope.writeFile("guide.chm.txt", "x"))));

    BookRecord description(path);
    ASSERT_TRUE(plugin.readDescription(description));
    EXPECT_FALSE(description.encoding.empty());

    KXSharedPtr<BookRecord> book(new BookRecord(path, "en", "windows-1252"));
    BookModel model(book);
    ASSERT_TRUE(plugin.readModel(model));
    std::string text;
    for (const std::string &paragraph : paragraphTexts(*model.bookTextModel())) {
        text += paragraph + "\n";
    }
    EXPECT_EQ(words(fileBytes(chmPluginTestFixture("harbour.txt"))), words(text));
    EXPECT_EQ((std::vector<std::string>{"Harbour Notes", "Chapter 1", "Chapter 2", "Chapter 3",
                                        "Chapter 4", "Chapter 5", "Chapter 6"}),
              paragraphTexts(*model.contentsModel()));
    const BookModel::Label start = model.findLabel("/chapters/chapter3.htm");
    ASSERT_FALSE(start.model.isNull());
    // An anchor the page lacks leads to the start of that page.
    EXPECT_EQ(start.paragraphNumber,
              model.findLabel("/chapters/chapter3.htm#nowhere").paragraphNumber);
    EXPECT_GE(model.findLabel("/index.htm#top").paragraphNumber, 0);
    ASSERT_EQ(1u, model.imageMap().count("/images/dot.gif"));
    const auto *dot =
        dynamic_cast<const CHMFileImage *>(model.imageMap().at("/images/dot.gif").get());
    ASSERT_NE(nullptr, dot);
    EXPECT_EQ(fileBytes(chmPluginTestFixture("src/images/dot.gif")), *dot->stringData());
}

TEST_F(CHMPluginTest, TakesTheCharsetItsPagesDeclare) {
    // Two lines of Russian are too few for the statistics, which take them
    // for windows-1252; the page says windows-1251.
    const std::string path = chmPluginTestFixture("privet.chm");
    BookRecord description(path);
    ASSERT_TRUE(plugin.readDescription(description));
    EXPECT_EQ("windows-1251", description.encoding);
    EXPECT_EQ("", description.title);

    // An encoding already in the record wins over the one the page declares.
    BookRecord chosen(path, "ru", "KOI8-R");
    ASSERT_TRUE(plugin.readDescription(chosen));
    EXPECT_EQ("KOI8-R", chosen.encoding);

    // Reads with the detected values, so the text below also proves the detection usable.
    KXSharedPtr<BookRecord> book(new BookRecord(path, description.language, description.encoding));
    BookModel model(book);
    ASSERT_TRUE(plugin.readModel(model));
    std::string text;
    for (const std::string &paragraph : paragraphTexts(*model.bookTextModel())) {
        text += paragraph + "\n";
    }
    EXPECT_EQ(words("Привет, мир! Как дела?"), words(text));
}

TEST_F(CHMPluginTest, DamagedOrForeignFilesAreRefused) {
    const std::string good = fileBytes(chmPluginTestFixture("harbour.chm"));
    // The cut file keeps its directory but none of its compressed pages.
    const struct {
        const char *name;
        std::string bytes;
        bool described;
    } cases[] = {
        {"empty.chm", "", false},
        {"text.chm", "just some text", false},
        {"cut.chm", good.substr(0, 5000), true},
    };
    for (const auto &c : cases) {
        const std::string path = scope.writeFile(c.name, c.bytes);
        BookRecord record(path);
        EXPECT_EQ(c.described, plugin.readDescription(record)) << c.name;
        // The encoding is given, so the refusal does not come from a missing one.
        KXSharedPtr<BookRecord> book(new BookRecord(path, "en", "UTF-8"));
        BookModel model(book);
        EXPECT_FALSE(plugin.readModel(model)) << c.name;
    }
}

TEST(CHMReferenceQueueTest, QueuesEachPageOnceResolvedAndLowerCased) {
    CHMReferenceQueue queue;
    EXPECT_EQ("", queue.add("", true));
    EXPECT_EQ("a.htm", queue.add("A.HTM", false));
    // The fragment is dropped and the name returned again, but the page is queued only once, as
    // the list below shows.
    EXPECT_EQ("a.htm", queue.add("a.htm#x", false));
    queue.setBaseFromPath("/Doc/Toc.hhc");
    EXPECT_EQ("/Doc/", queue.base());
    // The base goes in front, "%25" becomes "%" and the whole is lower-cased, though base() itself
    // keeps its capitals.
    EXPECT_EQ("/doc/sub/b%.htm", queue.add("sub/B%25.htm", true));
    EXPECT_EQ("/doc/", queue.add("#top", true));
    // A link climbing past the top folder is read from there.
    EXPECT_EQ("/x.htm", queue.add("../../X.htm", true));
    std::vector<std::string> taken;
    while (queue.hasPending()) {
        taken.push_back(queue.takeNext());
    }
    EXPECT_EQ((std::vector<std::string>{"a.htm", "/doc/sub/b%.htm", "/doc/", "/x.htm"}), taken);
    EXPECT_EQ("", queue.takeNext());
    // A page already taken stays known. The base is not applied with false: "/doc/a.htm" would be
    // new and so pending.
    queue.add("A.htm", false);
    EXPECT_FALSE(queue.hasPending());
}

// A book's text freed behind a reader that takes it while the book is read
// is, paragraph by paragraph, the text read whole: pages in contents order,
// links between them, pictures, picture pages and other character sets;
// the labels and the contents lead to the same places.
TEST_F(CHMPluginTest, TextTakenWhileReadIsTheTextReadWhole) {
    for (const char *name : {"harbour.chm", "topics.chm", "cover.chm", "privet.chm"}) {
        SCOPED_TRACE(name);
        const std::string path = chmPluginTestFixture(name);
        BookRecord description(path);
        ASSERT_TRUE(plugin.readDescription(description));
        KXSharedPtr<BookRecord> book(new BookRecord(path, "en", description.encoding));

        BookModel whole(book);
        ASSERT_TRUE(plugin.readModel(whole));
        const KXTextModel &wholeText = *whole.bookTextModel();
        std::vector<std::string> expected;
        for (int i = 0; i < wholeText.paragraphCount(); ++i) {
            expected.push_back(chmPluginParagraphSeen(*wholeText.paragraph(i)));
        }

        BookModel taken(book);
        CHMPluginTextTaker taker;
        taken.bookTextModel()->setParagraphListener(&taker);
        ASSERT_TRUE(plugin.readModel(taken));
        // The listener is a local object, so it is detached before the model is examined.
        taken.bookTextModel()->setParagraphListener(nullptr);
        const KXTextModel &takenText = *taken.bookTextModel();
        ASSERT_EQ(wholeText.paragraphCount(), takenText.paragraphCount());
        ASSERT_FALSE(taker.seen.empty());
        // The last paragraph is not reported during the read, so it is still held and is added by
        // hand.
        taker.seen.push_back(
            chmPluginParagraphSeen(*takenText.paragraph(takenText.paragraphCount() - 1)));
        EXPECT_EQ(expected, taker.seen);
        // Shows that the text really was freed; otherwise both readings would match without
        // testing anything.
        EXPECT_EQ(0u, takenText.paragraph(0)->entryCount());

        // The loop visits only the whole book's labels, so equal sizes are needed to catch extra
        // ones.
        ASSERT_EQ(whole.labelMap().size(), taken.labelMap().size());
        for (const auto &label : whole.labelMap()) {
            EXPECT_EQ(label.second.paragraphNumber, taken.findLabel(label.first).paragraphNumber)
                << label.first;
        }
        EXPECT_EQ(paragraphTexts(*whole.contentsModel()), paragraphTexts(*taken.contentsModel()));
        EXPECT_EQ(whole.imageMap().size(), taken.imageMap().size());
    }
}
