/*
 * Holds the variables the search dialog shares with the screens around it, and sorts files into
 * media kinds by extension. The kinds are spelled like section headings of the file index, so a
 * result can be compared with them directly.
 */
#include "SearchGlobals.h"

#include <QStringList>

BookSearch *BookSearchPtr = nullptr;
int SdDetectAtOpen = 0;
int OpeningMarkRow = 0;
int FileBrowserStorage = 1;
SearchResultOpener *searchResultOpener = nullptr;

QString categoryOfFile(const QString &path) {
    static const QStringList books = {
        QStringLiteral("txt"),  QStringLiteral("rtf"),   QStringLiteral("htm"),
        QStringLiteral("html"), QStringLiteral("xhtml"), QStringLiteral("chm"),
        QStringLiteral("fb2"),  QStringLiteral("epub"),  QStringLiteral("oeb"),
        QStringLiteral("orb"),  QStringLiteral("mobi"),  QStringLiteral("prc"),
        QStringLiteral("pdb"),  QStringLiteral("pml"),   QStringLiteral("tcr"),
        QStringLiteral("pdf"),  QStringLiteral("djvu"),  QStringLiteral("djv"),
        QStringLiteral("zip")};
    static const QStringList pictures = {QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                         QStringLiteral("png"),  QStringLiteral("bmp"),
                                         QStringLiteral("gif"),  QStringLiteral("tif"),
                                         QStringLiteral("tiff"), QStringLiteral("xpm")};
    // The folders are cut off first, so a dot in a folder's name isn't taken for the start of an
    // extension: "/sd/v1.2/readme" has no kind.
    const QString name = path.section(QLatin1Char('/'), -1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return QString();
    }
    // Only the part after the last dot counts, in lower case: "Story.FB2" and "story.fb2.zip" are
    // both books, the second through "zip". A name ending in a dot has an empty extension and
    // falls through to the empty result.
    const QString extension = name.mid(dot + 1).toLower();
    if (books.contains(extension)) {
        return QStringLiteral("Books:");
    }
    if (pictures.contains(extension)) {
        return QStringLiteral("Pictures:");
    }
    if (extension == QLatin1String("mp3")) {
        return QStringLiteral("Music:");
    }
    if (extension == QLatin1String("bmk")) {
        return QStringLiteral("Booksmarks:");
    }
    if (extension == QLatin1String("vqk") || extension == QLatin1String("vqs") ||
        extension == QLatin1String("vqc")) {
        return QStringLiteral("VQ Book Store:");
    }
    return QString();
}
