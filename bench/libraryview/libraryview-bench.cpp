// The tree by author over a library of 10,000 books by 2,000 authors, each
// with two books of one series and three without: rebuilding it after one
// book changed its series, against building it from an empty tree (the
// median of several runs each, in processor time). An author holding a lone book with a series
// title is refilled at every rebuild by design; this library has none
// before the changes. Built and run by bench/libraryview/run.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "BookLibrary.h"
#include "BooksDBTestScope.h"
#include "KXNullPaintContext.h"
#include "LibraryByAuthorView.h"

namespace {

class LibraryViewBenchContext : public KXNullPaintContext {
public:
    int height() const override { return 800; }
    int stringHeight() const override { return 26; }
};

// Marks the library's maps for rebuilding and rebuilds them now, so that
// the timings hold the tree's work only.
void libraryViewBenchRemap(BookLibrary &library, const KXSharedPtr<BookRecord> &book) {
    library.removeBook(book);
    library.insertBook(book);
    library.authors();
}

} // namespace

int main() {
    BooksDBTestScope scope;
    BookLibrary &library = BookLibrary::instance();
    library.bookPathOption.setValue(scope.root() + "/none");
    library.authors();
    std::vector<KXSharedPtr<BookRecord>> books;
    for (int i = 0; i < 10000; ++i) {
        const std::string title = "Book " + std::to_string(i);
        KXSharedPtr<BookRecord> book = BookRecord::create(
            scope.root() + "/b" + std::to_string(i) + ".txt", i + 1, "auto", "en", title);
        book->addAuthorByName("Author " + std::to_string(i % 2000), "");
        if (i / 2000 < 2) {
            book->setSeries("Series " + std::to_string(i % 2000), i / 2000);
        }
        library.insertBook(book);
        books.push_back(book);
    }
    libraryViewBenchRemap(library, books.front());

    LibraryViewBenchContext context;
    const double fresh = benchMedianCpuMs(5, [&] {
        LibraryByAuthorView view(context);
        view.rebuildTree();
    });
    LibraryByAuthorView view(context);
    view.rebuildTree();
    // One book changes its series a run; the library's maps are rebuilt
    // before the clock starts.
    std::vector<double> times;
    for (std::size_t step = 0; step < 5; ++step) {
        KXSharedPtr<BookRecord> &book = books[step * 997 % books.size()];
        book->setSeries(book->seriesTitle().empty() ? "Changed" : "", 1);
        libraryViewBenchRemap(library, book);
        times.push_back(benchMedianCpuMs(1, [&] { view.rebuildTree(); }));
    }
    std::sort(times.begin(), times.end());
    const double incremental = times[times.size() / 2];
    std::printf("build from an empty tree: %.2f ms; rebuild after one change: %.2f ms\n", fresh,
                incremental);
    std::printf("libraryview: ratio %.3f (aim 0.2)\n", incremental / fresh);
    return 0;
}
