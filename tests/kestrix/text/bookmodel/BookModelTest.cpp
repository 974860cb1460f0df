#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BookModel.h"
#include "BookModelTestSupport.h"
#include "BookReader.h"
#include "ImageEntry.h"
#include "KXFile.h"
#include "KXTextModel.h"
#include "KXTextParagraph.h"
#include "KXTextParagraphIterator.h"

namespace {

// A format plug-in that accepts files whose name ends in ".fake": it writes
// one paragraph holding the file's name and registers a label for it.
std::vector<std::string> readPaths;

bool fakeRegistry(const KXFile &file, BookModel &model) {
    const std::string &path = file.path();
    readPaths.push_back(path);
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".fake") != 0) {
        return false;
    }
    BookReader reader(model);
    reader.useMainTextModel();
    reader.openParagraph(0);
    reader.addLinkTarget("start");
    reader.addLinkTarget("name:" + path);
    reader.appendText(path);
    reader.closeParagraph();
    reader.openContentsEntry(-1);
    reader.appendContentsText("Chapter", 0);
    reader.closeContentsEntry();
    return true;
}

class ReversedMatcher : public BookModel::HyperlinkMatcher {
public:
    BookModel::Label match(const BookModel::LabelMap &labels,
                           const std::string &id) const override {
        auto it = labels.find(std::string(id.rbegin(), id.rend()));
        return it == labels.end() ? BookModel::Label(nullptr, -7) : it->second;
    }
};

class BookModelTest : public testing::Test {
protected:
    BookModelTest() {
        readPaths.clear();
        KXBookModelHooks::installed().readWithPlugin = fakeRegistry;
    }
    BookModelHooksScope hooks;
};

KXSharedPtr<BookRecord> book(const std::string &path, const std::string &language = "de") {
    return KXSharedPtr<BookRecord>(new BookRecord(path, language));
}

} // namespace

TEST_F(BookModelTest, WithoutAPluginTheModelStaysEmpty) {
    KXBookModelHooks::installed().readWithPlugin = nullptr;
    BookModel model(book("/books/a.fake"));
    ASSERT_FALSE(model.bookTextModel().isNull());
    ASSERT_FALSE(model.contentsModel().isNull());
    EXPECT_EQ(model.bookTextModel()->paragraphCount(), 0);
    EXPECT_EQ(model.contentsModel()->paragraphCount(), 0);
    EXPECT_EQ(model.bookTextModel()->kind(), 0);
    EXPECT_EQ(model.contentsModel()->kind(), 1);
    EXPECT_EQ(model.bookTextModel()->language(), "de");
    EXPECT_EQ(model.findLabel("start").paragraphNumber, -1);
    EXPECT_TRUE(model.findLabel("start").model.isNull());
}

TEST_F(BookModelTest, AFileNoPluginAcceptsGivesAnEmptyModel) {
    BookModel model(book("/books/a.txt"));
    EXPECT_EQ(readPaths, std::vector<std::string>{"/books/a.txt"});
    EXPECT_EQ(model.bookTextModel()->paragraphCount(), 0);
    EXPECT_TRUE(model.findLabel("start").model.isNull());
}

TEST_F(BookModelTest, ThePluginFillsTheModel) {
    KXSharedPtr<BookRecord> record = book("/books/b.fake");
    BookModel model(record);
    EXPECT_EQ(model.book().get(), record.get());
    EXPECT_EQ(describeModel(*model.bookTextModel()), "P0[T:/books/b.fake]");
    EXPECT_EQ(describeModel(*model.contentsModel()), "P1[C+23 T:Chapter]");
    const BookModel::Label label = model.findLabel("start");
    EXPECT_EQ(label.model.get(), model.bookTextModel().get());
    EXPECT_EQ(label.paragraphNumber, 0);
}

TEST_F(BookModelTest, LoadingAgainAppendsAndKeepsFirstLabels) {
    BookModel model(book("/books/c.fake"));
    model.loadWithPlugin(book("/books/d.fake"));
    EXPECT_EQ(describeModel(*model.bookTextModel()), "P0[T:/books/c.fake] | P0[T:/books/d.fake]");
    EXPECT_EQ(model.contentsModel()->paragraphCount(), 2);
    EXPECT_EQ(model.findLabel("start").paragraphNumber, 0);
    EXPECT_EQ(model.findLabel("name:/books/d.fake").paragraphNumber, 1);
    // The record stays the one the model was made for.
    EXPECT_EQ(KXBookModelHooks::filePathOf(model.book().get()), "/books/c.fake");
}

TEST_F(BookModelTest, AMatcherAnswersEveryLookUp) {
    BookModel model(book("/books/e.fake"));
    KXSharedPtr<BookModel::HyperlinkMatcher> matcher(new ReversedMatcher());
    model.setLinkMatcher(matcher);
    model.setLinkMatcher(matcher);
    EXPECT_EQ(model.findLabel("start").paragraphNumber, -7);
    EXPECT_EQ(model.findLabel("trats").paragraphNumber, 0);
    model.setLinkMatcher(nullptr);
    EXPECT_EQ(model.findLabel("start").paragraphNumber, 0);
}

TEST_F(BookModelTest, RowSizeIsTakenAtConstruction) {
    int rowSize = 11000;
    KXBookModelHooks::installed().mainModelRowSize = &rowSize;
    BookModel model(book("/books/f.fake"));
    rowSize = 300;
    BookModel later(book("/books/g.fake"));
    EXPECT_EQ(model.bookTextModel()->allocator().rowSize(), 11000u);
    EXPECT_EQ(later.bookTextModel()->allocator().rowSize(), 300u);
    EXPECT_EQ(model.contentsModel()->allocator().rowSize(), 8192u);

    rowSize = -5; // never a huge unsigned row
    BookModel broken(book("/books/h.fake"));
    EXPECT_EQ(broken.bookTextModel()->allocator().rowSize(), 8192u);
    KXBookModelHooks::installed().mainModelRowSize = nullptr;
    BookModel unset(book("/books/i.fake"));
    EXPECT_EQ(unset.bookTextModel()->allocator().rowSize(), 8192u);
}

TEST_F(BookModelTest, ImageEntriesOutlivingTheModelFindNoImage) {
    KXSharedPtr<KXTextModel> text;
    {
        BookModel model(book("/books/j.fake"));
        BookReader reader(model);
        reader.useMainTextModel();
        reader.appendImageRef("pic", 0);
        text = model.bookTextModel();
    }
    EXPECT_EQ(describeModel(*text), "P0[T:/books/j.fake] | P0[C+10 I:pic@0 C-10]");
    KXTextParagraphIterator it(*text->paragraph(1));
    it.next();
    const ImageEntry *image = dynamic_cast<const ImageEntry *>(it.entry().get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->imageMap(), nullptr);
    EXPECT_TRUE(image->image().isNull());
}

TEST_F(BookModelTest, UserData) {
    class Note : public KXUserData {};
    BookModel model(book("/books/k.fake"));
    KXSharedPtr<KXUserData> note(new Note());
    model.addUserData("note", note);
    EXPECT_EQ(model.getUserData("note").get(), note.get());
}

TEST_F(BookModelTest, MapsOrderKeysBytewise) {
    BookModel model(book("/books/l.fake"));
    BookReader reader(model);
    reader.useMainTextModel();
    for (const char *label : {"\xC3\xA9", "b", "ab", "a", "B"}) {
        reader.addLinkTargetAt(label, 0);
    }
    std::vector<std::string> order;
    for (const auto &entry : model.labelMap()) {
        order.push_back(entry.first);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"B", "a", "ab", "b", "name:/books/l.fake", "start",
                                               "\xC3\xA9"}));
}
