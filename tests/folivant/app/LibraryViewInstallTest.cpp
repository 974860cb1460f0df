/*
 * Follows the library hooks through the life of the application: installed before it exists, used
 * while it runs and asked again once it is gone. The hooks must give neutral answers without an
 * application and reach the current one with it, though they are installed just once. The test
 * saves, replaces and restores the shared hooks itself, as there is no fixture to do it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../kestrix/text/area/FixedWidthPaintContext.h"
#include "BooksDBTestScope.h"
#include "Folivant.h"
#include "FolivantHooks.h"
#include "KXLibrary.h"
#include "KXTextParagraphCursorCache.h"
#include "KXViewHooks.h"
#include "LibraryViewHooks.h"
#include "LibraryViewInstall.h"
#include "PageStartTable.h"
#include "ReadingViewOptions.h"

namespace {

KXPaintContext *libraryViewInstallTestContext() {
    return new FixedWidthPaintContext();
}

} // namespace

TEST(LibraryViewInstallTest, TreesSeeTheApplicationOnceItExists) {
    const KXViewHooks savedView = KXViewHooks::installed();
    KXViewHooks::installed().createPaintContext = &libraryViewInstallTestContext;
    FolivantHooks::installed() = FolivantHooks();
    BooksDBTestScope books;
    const std::string path = books.root() + "/tree.txt";
    BooksDBTestScope::writeFile(path, "One line.\nAnother line.\n");

    installLibraryViewHooks();
    LibraryViewHooks &hooks = LibraryViewHooks::instance();
    // Before the reading window made the application nothing is open.
    EXPECT_EQ("", LibraryViewHooks::currentPath());
    // Without an application the mode reads 0 and no record is made, although the file exists; the
    // same path gives a record further down.
    EXPECT_EQ(0, hooks.mode());
    EXPECT_TRUE(hooks.createBookForFile(path).isNull());
    // Neither call has anything to act on here; they must simply return.
    hooks.setMode(Folivant::LibraryMode);
    LibraryViewHooks::refresh();
    // The colours are the reading view's, the background included.
    ReadingViewOptions &options = ReadingViewOptions::instance();
    EXPECT_TRUE(LibraryViewHooks::colorByName("Background") ==
                options.backgroundColorOption.value());
    EXPECT_TRUE(LibraryViewHooks::colorByName("internal") ==
                options.colorOption("internal").value());

    {
        // The hooks reference taken earlier is used on, without a second install: they have to
        // look the application up at the time of the call.
        auto application = std::make_unique<Folivant>();
        KXLibrary::UserDirectory = books.userDirectory();
        const KXSharedPtr<BookRecord> book = hooks.createBookForFile(path);
        ASSERT_FALSE(book.isNull());
        EXPECT_EQ(path, book->filePath());
        hooks.openBook(book);
        EXPECT_EQ(path, LibraryViewHooks::currentPath());
        EXPECT_EQ(Folivant::BookTextMode, hooks.mode());
        // Set through the hook and read from the application itself, which shows that both mean
        // the same mode.
        hooks.setMode(Folivant::ContentsMode);
        EXPECT_EQ(Folivant::ContentsMode, application->mode());
        LibraryViewHooks::refresh();
    }
    // The application was destroyed with the block, so the path is empty again and not that of the
    // book last open.
    EXPECT_EQ("", LibraryViewHooks::currentPath());

    // Hooks and caches are shared by the tests of the program; they are emptied, and the view
    // hooks saved at the top return last.
    LibraryViewHooks::instance() = LibraryViewHooks();
    KXTextParagraphCursorCache::clear();
    pageStartTable().clear();
    FolivantHooks::installed() = FolivantHooks();
    KXViewHooks::installed() = savedView;
}
