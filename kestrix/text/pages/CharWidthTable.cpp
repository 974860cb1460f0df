#include "CharWidthTable.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QTime>
#include <cstdio>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DeviceFonts.h"
#include "KXCharWidthCache.h"
#include "KXPageHooks.h"
#include "KXTimeOfDay.h"
#include "KXViewHooks.h"

KXCharWidthTables CharWidthTable;
int CharWidthTableReady[KXCharWidthTables::FONT_COUNT] = {};
int BookFontIndex = 0;

namespace {

// The ranges in the order the device measures them; where each lands in the
// table is KXCharWidthTables' business.
const char16_t FILL_RANGES[][2] = {
    {0x0000, 0x024F}, {0x2000, 0x209F}, {0x3000, 0x303F},
    {0x0370, 0x03FF}, {0x0400, 0x052F}, {0xFF00, 0xFFEF},
};

// A font of the family at the pixel size of a row. The paint context sizes
// its fonts in pixels (on the device's 72 dpi panel a point is a pixel), so
// the widths are measured the same way or a desktop run would measure wider
// text than it draws.
QFont rowFont(const std::string &family, int row) {
    QFont font(QString::fromLatin1(family.data(), static_cast<int>(family.size())), -1, -1, false);
    font.setPixelSize(KXCharWidthTables::ROW_SIZES[row]);
    return font;
}

// The font each row is measured in, kept for the run: a width read late in
// the run is then measured in the same font engine, with the same fallbacks
// loaded, as the first. Released with the application, before the
// toolkit's fonts go.
struct RowFont {
    std::unique_ptr<QFontMetrics> metrics;
    // The family's own face, before any fallback.
    QRawFont face;
    // Whether every fallback the ranges need is loaded.
    bool ready = false;
    // The family's face at the row's size without hinting, from its file,
    // for the check of a row whose own font is not open; tried once.
    QRawFont unhinted;
    bool unhintedTried = false;
};
struct RowFonts {
    RowFont rows[KXCharWidthTables::FONT_COUNT][KXCharWidthTables::SIZE_COUNT];
    // The widths each font's family was measured at in earlier runs, read
    // when a row of the font is first read.
    std::unique_ptr<KXCharWidthCache> caches[KXCharWidthTables::FONT_COUNT];
};
RowFonts *ourRowFonts = nullptr;

void releaseRowFonts() {
    saveCharWidthTables();
    delete ourRowFonts;
    ourRowFonts = nullptr;
}

RowFont &rowFontOf(int font, int row) {
    if (ourRowFonts == nullptr) {
        ourRowFonts = new RowFonts();
        qAddPostRoutine(&releaseRowFonts);
    }
    return ourRowFonts->rows[font][row];
}

bool hasGuiApplication() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The row's font, made when its first width is measured (a book is mostly
// read at one size); false without the GUI application.
bool openRowFont(const std::string &family, RowFont &font, int row) {
    if (font.metrics != nullptr) {
        return true;
    }
    if (!hasGuiApplication()) {
        return false;
    }
    const QFont query = rowFont(family, row);
    font.metrics.reset(new QFontMetrics(query));
    font.face = QRawFont::fromFont(query);
    font.ready = false;
    return true;
}

// Loads every fallback the ranges need. A character the font lacks is
// measured in a fallback font, and the toolkit loads a fallback only when
// some character first needs it; one that no font claims (a control) then
// measures in whichever fallbacks happen to be loaded. With every fallback
// of the ranges loaded before such a width is measured, the width an entry
// gets when it is first read is the one it gets in any order. Asking
// whether some font has each character loads them without rendering a
// glyph, which only measuring an entry does.
void readyRowFont(RowFont &font) {
    for (const auto &range : FILL_RANGES) {
        for (char32_t c = range[0]; c <= range[1]; ++c) {
            font.metrics->inFont(QChar(static_cast<char16_t>(c)));
        }
    }
    font.ready = true;
}

// Whether c measures alike whatever fallbacks are loaded: a character of
// the scripts the toolkit sets in one font engine with the Latin letters
// (the common and inherited ones) that the family's own face maps is
// measured in that face, and a non-spacing mark is 0 wide. Loading the
// fallbacks, a tenth of a short book's layout, waits for any other.
bool measuresInOwnFace(const RowFont &font, char16_t c) {
    const QChar ch(c);
    if (ch.category() == QChar::Mark_NonSpacing) {
        return true;
    }
    return ch.script() <= QChar::Script_Latin && font.face.isValid() &&
           font.face.supportsCharacter(ch);
}

// The width measureUnhinted below gives c (not a mark), measured in a font
// of the row that the toolkit's font database opens without hinting: for a
// family whose face cannot be loaded from its file.
bool measureUnhintedByDatabase(const std::string &family, int row, char16_t c,
                               std::int32_t &width) {
    QFont query = rowFont(family, row);
    query.setHintingPreference(QFont::PreferNoHinting);
    const QChar ch(c);
    const QRawFont face = QRawFont::fromFont(query);
    if (ch.script() > QChar::Script_Latin || !face.isValid() || !face.supportsCharacter(ch)) {
        return false;
    }
    width = QFontMetrics(query).horizontalAdvance(ch);
    return true;
}

// The bytes of the face file the font configuration sets family in,
// mapped for the rest of the run: the font library reads a face given as
// bytes where it needs them, and a check reads a handful of glyphs, so only
// the pages that hold them are read (a Chinese face is megabytes). Empty
// when the face is not its file's first (a face given as bytes is read as
// its file's first) or the file cannot be mapped.
QByteArray mappedFaceOf(const std::string &family) {
    static std::map<std::string, QByteArray> faces;
    const auto known = faces.find(family);
    if (known != faces.end()) {
        return known->second;
    }
    QByteArray &face = faces[family];
    std::string path;
    int index = 0;
    if (!DeviceFonts::faceFile(family, path, index) || index != 0) {
        return face;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return face;
    }
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
        status.st_size <= INT32_MAX) {
        const std::size_t size = static_cast<std::size_t>(status.st_size);
        void *const data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            // Never unmapped: the toolkit keeps a face it opened until it
            // ends, after this run's last use of it.
            face = QByteArray::fromRawData(static_cast<const char *>(data), static_cast<int>(size));
        }
    }
    ::close(fd);
    return face;
}

// The width of c in the family's face at the row's size without hinting,
// for a check made before the row's own font is open: the font
// configuration fixes light hinting, under which the toolkit advances a
// glyph by its unhinted width, so this face gives the widths the row's own
// does. It is loaded from the face's file, not through the toolkit's font
// database, whose filling from every face of the configuration is most of
// what such a check cost: a start that finds every width it reads in the
// file then opens no font at all. Only a character of the family's own
// face in the Latin letters' scripts, or a non-spacing mark (0 wide), as
// for the row's own font; false for any other. Were the hinting ever to
// move advances, a file would only be measured anew at each start, never
// taken wrong.
bool measureUnhinted(const std::string &family, RowFont &rowFont, int row, char16_t c,
                     std::int32_t &width) {
    if (!hasGuiApplication()) {
        return false;
    }
    const QChar ch(c);
    if (ch.category() == QChar::Mark_NonSpacing) {
        width = 0;
        return true;
    }
    if (!rowFont.unhintedTried) {
        rowFont.unhintedTried = true;
        const QByteArray face = mappedFaceOf(family);
        if (!face.isEmpty()) {
            rowFont.unhinted.loadFromData(face, KXCharWidthTables::ROW_SIZES[row],
                                          QFont::PreferNoHinting);
        }
    }
    if (!rowFont.unhinted.isValid()) {
        return measureUnhintedByDatabase(family, row, c, width);
    }
    if (ch.script() > QChar::Script_Latin || !rowFont.unhinted.supportsCharacter(ch)) {
        return false;
    }
    const QVector<quint32> glyphs = rowFont.unhinted.glyphIndexesForString(QString(ch));
    if (glyphs.size() != 1) {
        return false;
    }
    const QVector<QPointF> advances = rowFont.unhinted.advancesForGlyphIndexes(glyphs);
    width = qRound(advances.value(0).x());
    return true;
}

KXCharWidthCache &widthCacheOf(const KXCharWidthTables &tables, int font) {
    rowFontOf(font, 0);
    std::unique_ptr<KXCharWidthCache> &cache = ourRowFonts->caches[font];
    if (cache == nullptr || cache->family() != tables.families[font]) {
        cache.reset(new KXCharWidthCache(tables.families[font]));
        // Measured again as a width is measured in this run, and only a
        // character of the row's own face: the others wait for fallbacks
        // that cost more to load than the check. A row whose own font is
        // not open yet is checked without opening it: a start that finds
        // every width it reads in the file never needs it.
        cache->checkWith(
            [family = tables.families[font], font](int row, char16_t c, std::int32_t &width) {
                RowFont &rowFont = rowFontOf(font, row);
                if (rowFont.metrics == nullptr) {
                    return measureUnhinted(family, rowFont, row, c, width);
                }
                if (!rowFont.ready && !measuresInOwnFace(rowFont, c)) {
                    return false;
                }
                width = rowFont.metrics->horizontalAdvance(QChar(c));
                return true;
            });
    }
    return *cache;
}

// A row at its first reading: its widths are those an earlier run measured,
// and the others are measured one by one when read (a page reads a hundred
// of its characters).
void measureCharWidthRow(KXCharWidthTables &tables, int font, int row) {
    if (!hasGuiApplication()) {
        return;
    }
    for (std::int32_t &entry : tables.widths[font][row]) {
        entry = KXCharWidthTables::UNMEASURED;
    }
    widthCacheOf(tables, font).fillRow(row, tables.widths[font][row]);
}

int measureCharWidth(KXCharWidthTables &tables, int font, int row, char16_t c) {
    RowFont &rowFont = rowFontOf(font, row);
    if (!openRowFont(tables.families[font], rowFont, row)) {
        return 0;
    }
    if (!rowFont.ready && !measuresInOwnFace(rowFont, c)) {
        readyRowFont(rowFont);
    }
    const int width = rowFont.metrics->horizontalAdvance(QChar(c));
    widthCacheOf(tables, font).add(row, KXCharWidthTables::column(c), width);
    return width;
}

// The cache of the book's font, which keeps what the paint context asks of
// the fonts a book is laid out in; null before a book's font is chosen.
KXCharWidthCache *bookWidthCache() {
    if (BookFontIndex < 0 || BookFontIndex >= KXCharWidthTables::FONT_COUNT ||
        CharWidthTable.families[BookFontIndex].empty()) {
        return nullptr;
    }
    return &widthCacheOf(CharWidthTable, BookFontIndex);
}

bool findFontFacts(const std::string &font, KXCharWidthTables::FontFacts &facts) {
    KXCharWidthCache *cache = bookWidthCache();
    return cache != nullptr && cache->fontFacts(font, facts);
}

void keepFontFacts(const std::string &font, const KXCharWidthTables::FontFacts &facts) {
    if (KXCharWidthCache *cache = bookWidthCache()) {
        cache->addFontFacts(font, facts);
    }
}

bool findWordWidth(const std::string &font, const std::string &word, int &width) {
    KXCharWidthCache *cache = bookWidthCache();
    return cache != nullptr && cache->wordWidth(font, word, width);
}

void keepWordWidth(const std::string &font, const std::string &word, int width) {
    if (KXCharWidthCache *cache = bookWidthCache()) {
        cache->addWordWidth(font, word, width);
    }
}

void readyCharWidthRow(KXCharWidthTables &tables, int font, int row) {
    RowFont &rowFont = rowFontOf(font, row);
    if (openRowFont(tables.families[font], rowFont, row) && !rowFont.ready) {
        readyRowFont(rowFont);
    }
}

} // namespace

int deviceFontIndexOf(const std::string &bookFont) {
    for (int index = 0; index < KXPageHooks::DEVICE_FONT_COUNT; ++index) {
        if (KXPageHooks::deviceFontNameAt(index) == bookFont) {
            return index;
        }
    }
    return 0;
}

bool measureCharWidths(int font, const std::string &family) {
    if (font < 0 || font >= KXCharWidthTables::FONT_COUNT || !hasGuiApplication()) {
        return false;
    }
    const int start = kxSecondsOfDay();
    // Each row's font is made when the row's first width is measured, and
    // its fallbacks loaded when a width needs them: a book is mostly read
    // at one size, and in Latin letters its font has. The fallbacks of one
    // size are that size's alone, so a row readied late gives the widths
    // one readied at the opening would.
    for (int row = 0; row < KXCharWidthTables::SIZE_COUNT; ++row) {
        rowFontOf(font, row) = RowFont();
    }
    if (ourRowFonts->caches[font] != nullptr) {
        ourRowFonts->caches[font]->write();
        ourRowFonts->caches[font].reset();
    }
    CharWidthTable.families[font] = family;
    CharWidthTable.measureRow = &measureCharWidthRow;
    CharWidthTable.measureWidth = &measureCharWidth;
    CharWidthTable.readyRow = &readyCharWidthRow;
    CharWidthTable.findFontFacts = &findFontFacts;
    CharWidthTable.keepFontFacts = &keepFontFacts;
    CharWidthTable.findWordWidth = &findWordWidth;
    CharWidthTable.keepWordWidth = &keepWordWidth;
    CharWidthTable.measureRowsWhenRead(font);
    const int seconds = kxSecondsSince(start);
    std::printf("time%d = %d------\n", font + 1, seconds);
    std::fflush(stdout);
    return true;
}

void prepareCharWidthTables() {
    const std::string book = KXPageHooks::openBookFontName();
    const int font = deviceFontIndexOf(book);
    BookFontIndex = font;
    // The text is drawn in the book's font, so that is the family measured.
    // It differs from the device font's own name only when no device font
    // names it (the factory settings name none, and books open in "msyh"):
    // its widths then go into the rows of font 0, which measuring the first
    // device font's family would leave for a face the page never uses.
    const std::string family = book.empty() ? KXPageHooks::deviceFontNameAt(font) : book;
    if (CharWidthTableReady[font] != 0 && CharWidthTable.families[font] == family) {
        return;
    }
    if (measureCharWidths(font, family)) {
        CharWidthTableReady[font] = 1;
    }
}

bool charWidthRowReady(int font, int row) {
    return font >= 0 && font < KXCharWidthTables::FONT_COUNT && row >= 0 &&
           row < KXCharWidthTables::SIZE_COUNT && ourRowFonts != nullptr &&
           ourRowFonts->rows[font][row].ready;
}

void saveCharWidthTables() {
    if (ourRowFonts == nullptr) {
        return;
    }
    // The book's font last: the file keeps the family written last.
    for (int font = 0; font < KXCharWidthTables::FONT_COUNT; ++font) {
        if (font != BookFontIndex && ourRowFonts->caches[font] != nullptr) {
            ourRowFonts->caches[font]->write();
        }
    }
    if (BookFontIndex >= 0 && BookFontIndex < KXCharWidthTables::FONT_COUNT &&
        ourRowFonts->caches[BookFontIndex] != nullptr) {
        ourRowFonts->caches[BookFontIndex]->write();
    }
}

void installCharWidthTable() {
    KXViewHooks &hooks = KXViewHooks::installed();
    hooks.charWidths = &CharWidthTable;
    hooks.fontIndex = &BookFontIndex;
}
