// Writes the reader's user manual as a PDF through the toolkit's PDF
// writer, on pages of the panel's shape, each chapter from a new page; text
// of our own. Run by generate.sh; the PDF it writes is committed and staged
// as /qte/usermanual.pdf.

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>

namespace {

struct ManualChapter {
    const char *title;
    const char *paragraphs[6];
};

const ManualChapter manualChapters[] = {
    {"Welcome",
     {"This reader shows books on a six-inch e-paper panel that keeps its picture without power. "
      "A page stays on the screen until you turn it, so the battery lasts for weeks of reading.",
      "Books live on the storage card and in the reader's own memory. The book shelf lists them; "
      "choose one with the row keys and it opens where you left it.",
      "This manual is a book like any other: turn its pages with the page keys, zoom it and leave "
      "it with the back key.",
      nullptr}},
    {"Keys",
     {"The page keys beside the screen turn one page forward or back. Holding them does not skip: "
      "each press is one page, and every sixth turn the panel is refreshed in full to clear any "
      "shadow.",
      "The menu key opens the reading menu at the side of the page. Its rows are chosen with the "
      "number keys beside them; the back key closes the menu one level at a time, and at the top "
      "level it closes the book.",
      "The arrow keys move a zoomed page by a third of its width or height at a time.", nullptr}},
    {"Paging and going to a page",
     {"The status bar at the foot of the page shows the time, the battery, a bar of how far you "
      "have read and the page number out of the book's pages.",
      "To go to a page, choose Go to page in the reading menu, type its number and confirm. Books "
      "whose pages carry their own names (roman numerals for a preface, for instance) show the "
      "number printed in the book where there is one.",
      "Books that reflow their text (ePub, and PDF with reflow on) count pages by screens, so the "
      "count changes with the zoom step.",
      nullptr}},
    {"Zoom and landscape",
     {"A page first fits the screen. The zoom menu has six steps: the first fits the page, each "
      "further step makes it larger. A zoomed page opens at its top; move it with the arrow keys.",
      "Landscape turns the page a quarter, so that a wide page fills the width of the reader held "
      "on its side; the status bar then runs along the edge.",
      "Reflow lays the text of a PDF out again at the size of the screen, like an ePub, so that "
      "small print becomes readable without moving the page.",
      nullptr}},
    {"Bookmarks",
     {"Press the bookmark row of the reading menu to mark the page shown; a ribbon appears in the "
      "top left corner of every marked page.",
      "The bookmark list of the book shows each mark with the first words of its page. Choose one "
      "to go there; remove a mark from the same list.",
      "The reader also remembers where you stopped in every book, its zoom step and reflow, and "
      "opens it there next time.",
      nullptr}},
};

QString manualHtml(const ManualChapter &chapter) {
    QString html =
        QStringLiteral("<h1>%1</h1>").arg(QString::fromUtf8(chapter.title).toHtmlEscaped());
    for (const char *const *p = chapter.paragraphs; *p != nullptr; ++p) {
        html += QStringLiteral("<p>%1</p>").arg(QString::fromUtf8(*p).toHtmlEscaped());
    }
    return html;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        return 2;
    }
    QPdfWriter writer(arguments.at(1));
    writer.setTitle(QStringLiteral("Quillo user manual"));
    writer.setCreator(QStringLiteral("Quillo"));
    // The page has the reading panel's shape (580 x 800 pixels beside the
    // menu strip), so the page fitted to the screen shows the text at its
    // own size: 11 points read like a book's text on the six-inch panel.
    writer.setPageSize(QPageSize(QSizeF(90, 124), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter);
    writer.setResolution(300);
    QPainter painter(&writer);
    const QSizeF page(writer.width(), writer.height());
    QTextDocument text;
    // Laid out at the writer's resolution: measured at the screen's, the
    // text would come out at a third of its size.
    text.documentLayout()->setPaintDevice(&writer);
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    text.setPageSize(page);
    // Each chapter starts a page.
    QString html;
    for (const ManualChapter &chapter : manualChapters) {
        if (!html.isEmpty()) {
            html += QStringLiteral("<div style=\"page-break-before: always\"></div>");
        }
        html += manualHtml(chapter);
    }
    text.setHtml(html);
    for (int n = 0; n < text.pageCount(); ++n) {
        if (n > 0) {
            writer.newPage();
        }
        painter.save();
        painter.translate(0, -n * page.height());
        text.drawContents(&painter, QRectF(QPointF(0, n * page.height()), page));
        painter.restore();
    }
    return painter.end() ? 0 : 1;
}
