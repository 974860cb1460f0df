/*
 * Describes the reading window's side-panel menus as one constant table of rows and answers
 * questions about it by scanning. A key press is resolved from level, key and book type to a row,
 * whose action is either a step to another level or something for the caller to carry out. The
 * picture drawing walks the same rows, so a changed row alters both the keys and the drawn panel.
 * Steps forward come from the table, but steps back are coded separately in readingMenuBackLevel,
 * so a new level needs both. The entry functions at the end return positions that depend on the
 * row order of the value menus.
 */
#include "ReadingMenuTable.h"

#include <QStringList>

namespace {

// Key codes from the top band to the bottom one, the index being the band. Each code from 2 to 13
// occurs once, so the look-up works in both directions, and 0 stays free to mean no key. The last
// band belongs to key 11, where the side panels draw Back.
const int readingMenuTableBandKeys[12] = {10, 5, 4, 12, 6, 2, 9, 8, 7, 13, 3, 11};

using RA = ReadingMenuAction;
// Short names for the type bits, which keep the rows below to one line each. A row is matched by a
// bitwise test, so one row may serve several book types.
constexpr uint8_t RmE = ReadingMenuEngine;
constexpr uint8_t RmD = ReadingMenuDjvu;
constexpr uint8_t RmK = ReadingMenuKit;
constexpr uint8_t RmPV = ReadingMenuPageView;

// An encoding row: the name is its caption in every language.
constexpr ReadingMenuRow readingMenuTableEncoding(uint8_t level, uint8_t key, const char *name) {
    // The row keeps the pointer and does not copy the text, so name has to be a string literal. It
    // fills the text field, which readingMenuEncodingNames collects, and both captions.
    return {level, key, RmE, RA::Encoding, 0, name, name, name};
}

// The two steps between the pages of an encoding group.
#define READING_MENU_TABLE_PAGES(level, next, previous)                                            \
    {level, 3, RmE, RA::Level, next, nullptr, "Next Page", "Следующая"}, {                         \
        level, 4, RmE, RA::Level, previous, nullptr, "Previous Page", "Предыдущая"       \
    }

const QVector<ReadingMenuRow> &readingMenuTableRows() {
    // Built on the first call and constant afterwards, so references and pointers to its rows stay
    // valid. Row order matters at levels 22 to 24: the drawing code counts the engine rows of a
    // level from 0, and the entry functions below return those same counts. Level 22 uses each of
    // its keys twice, told apart by the type bits alone. The paging rows run in a ring, 7 to 8 to
    // 9 and back to 7; a group of two pages, such as 13 and 14, names the same level for next and
    // previous.
    static const QVector<ReadingMenuRow> rows = {
        // 1: the engine's reading menu.
        {1, 5, RmE, RA::Dictionary, 0, nullptr, "Dictionary", "Словарь"},
        {1, 4, RmE, RA::BookmarkList, 0, nullptr, "Bookmarks", "Закладки"},
        {1, 12, RmE, RA::AddBookmark, 0, nullptr, "Add Bookmark", "Добавить закладку"},
        {1, 6, RmE, RA::Playlist, 0, nullptr, "Music", "Музыка"},
        {1, 2, RmE, RA::Level, 4, nullptr, "Settings", "Настройки"},
        {1, 9, RmE, RA::Contents, 0, nullptr, "Contents", "Содержание"},
        {1, 8, RmE, RA::Search, 0, nullptr, "Search", "Поиск"},
        {1, 7, RmE, RA::PageNumber, 0, nullptr, "Go to Page", "Перейти к странице"},
        {1, 13, RmE, RA::Rotate, 0, nullptr, "Rotate", "Повернуть"},
        {1, 3, RmE, RA::Level, 22, nullptr, "Font Size", "Размер шрифта"},
        // 4: settings.
        {4, 4, RmE, RA::Level, 6, nullptr, "Fonts", "Шрифты"},
        {4, 12, RmE, RA::Level, 5, nullptr, "Encoding", "Кодировка"},
        {4, 6, RmE, RA::Level, 23, nullptr, "Margins", "Поля"},
        {4, 2, RmE, RA::Level, 24, nullptr, "Line Spacing", "Межстрочный интервал"},
        {4, 9, RmE, RA::Hyphenation, 0, nullptr, "Hyphenation", "Переносы"},
        {4, 8, RmE, RA::Bold, 0, nullptr, "Bold", "Полужирный"},
        {4, 7, RmE, RA::Italic, 0, nullptr, "Italic", "Курсив"},
        {4, 13, RmE, RA::StatusDisplay, 0, nullptr, "Page Status", "Строка состояния"},
        {4, 3, RmE, RA::Annotation, 0, nullptr, "Notes", "Примечания"},
        // 5: the encoding groups.
        {5, 12, RmE, RA::Level, 10, nullptr, "European", "Европейские"},
        {5, 6, RmE, RA::Level, 7, nullptr, "East Asian", "Восточноазиатские"},
        {5, 2, RmE, RA::Level, 15, nullptr, "Unicode", "Юникод"},
        {5, 4, RmE, RA::Level, 13, nullptr, "Western and Greek", "Западные и греческие"},
        // 6: the five reading fonts of the device settings.
        {6, 4, RmE, RA::Font, 1, nullptr, "Font 1", "Шрифт 1"},
        {6, 12, RmE, RA::Font, 2, nullptr, "Font 2", "Шрифт 2"},
        {6, 6, RmE, RA::Font, 3, nullptr, "Font 3", "Шрифт 3"},
        {6, 2, RmE, RA::Font, 4, nullptr, "Font 4", "Шрифт 4"},
        {6, 9, RmE, RA::Font, 5, nullptr, "Font 5", "Шрифт 5"},
        // 7 to 9: East-Asian encodings.
        readingMenuTableEncoding(7, 12, "GB2312"),
        readingMenuTableEncoding(7, 6, "GB18030"),
        readingMenuTableEncoding(7, 2, "GBK"),
        readingMenuTableEncoding(7, 9, "HZ"),
        readingMenuTableEncoding(7, 8, "ISO-2022-CN"),
        readingMenuTableEncoding(7, 7, "Big5"),
        readingMenuTableEncoding(7, 13, "Big5-HKSCS"),
        READING_MENU_TABLE_PAGES(7, 8, 9),
        readingMenuTableEncoding(8, 12, "EUC-TW"),
        readingMenuTableEncoding(8, 6, "EUC-JP"),
        readingMenuTableEncoding(8, 2, "ISO-2022-JP"),
        readingMenuTableEncoding(8, 9, "Shift_JIS"),
        readingMenuTableEncoding(8, 8, "EUC-KR"),
        readingMenuTableEncoding(8, 7, "ISO-2022-KR"),
        readingMenuTableEncoding(8, 13, "JOHAB"),
        READING_MENU_TABLE_PAGES(8, 9, 7),
        readingMenuTableEncoding(9, 12, "UHC"),
        READING_MENU_TABLE_PAGES(9, 7, 8),
        // 10 to 12: European encodings.
        readingMenuTableEncoding(10, 12, "ISO-8859-4"),
        readingMenuTableEncoding(10, 6, "ISO-8859-13"),
        readingMenuTableEncoding(10, 2, "windows-1257"),
        readingMenuTableEncoding(10, 9, "IBM852"),
        readingMenuTableEncoding(10, 8, "ISO-8859-2"),
        readingMenuTableEncoding(10, 7, "MacCE"),
        readingMenuTableEncoding(10, 13, "windows-1250"),
        READING_MENU_TABLE_PAGES(10, 11, 12),
        readingMenuTableEncoding(11, 12, "MacCroatian"),
        readingMenuTableEncoding(11, 6, "IBM855"),
        readingMenuTableEncoding(11, 2, "ISO-8859-5"),
        readingMenuTableEncoding(11, 9, "ISO-IR-111"),
        readingMenuTableEncoding(11, 8, "KOI8-R"),
        readingMenuTableEncoding(11, 7, "MacCyrillic"),
        readingMenuTableEncoding(11, 13, "windows-1251"),
        READING_MENU_TABLE_PAGES(11, 12, 10),
        readingMenuTableEncoding(12, 12, "IBM866"),
        readingMenuTableEncoding(12, 6, "KOI8-U"),
        readingMenuTableEncoding(12, 2, "MacUkrainian"),
        readingMenuTableEncoding(12, 9, "ISO-8859-16"),
        readingMenuTableEncoding(12, 8, "MacRomanian"),
        readingMenuTableEncoding(12, 7, "ISO-8859-9"),
        READING_MENU_TABLE_PAGES(12, 10, 11),
        // 13, 14: Western, Greek and Nordic encodings.
        readingMenuTableEncoding(13, 12, "ISO-8859-1"),
        readingMenuTableEncoding(13, 6, "ISO-8859-15"),
        readingMenuTableEncoding(13, 2, "IBM850"),
        readingMenuTableEncoding(13, 9, "MacRoman"),
        readingMenuTableEncoding(13, 8, "US-ASCII"),
        readingMenuTableEncoding(13, 7, "windows-1252"),
        readingMenuTableEncoding(13, 13, "ISO-8859-14"),
        READING_MENU_TABLE_PAGES(13, 14, 14),
        readingMenuTableEncoding(14, 12, "ISO-8859-7"),
        readingMenuTableEncoding(14, 6, "MacGreek"),
        readingMenuTableEncoding(14, 2, "windows-1253"),
        readingMenuTableEncoding(14, 9, "MacIcelandic"),
        readingMenuTableEncoding(14, 8, "ISO-8859-10"),
        readingMenuTableEncoding(14, 7, "ISO-8859-3"),
        READING_MENU_TABLE_PAGES(14, 13, 13),
        // 15: Unicode.
        readingMenuTableEncoding(15, 12, "UTF-8"),
        readingMenuTableEncoding(15, 6, "UTF-7"),
        readingMenuTableEncoding(15, 2, "UTF-16"),
        readingMenuTableEncoding(15, 9, "UTF-16BE"),
        // 16: kit documents, 17: DjVu.
        {16, 12, RmK, RA::AddBookmark, 0, nullptr, "Add Bookmark", "Добавить закладку"},
        {16, 6, RmK, RA::Playlist, 0, nullptr, "Music", "Музыка"},
        {16, 2, RmK, RA::Reflow, 0, nullptr, "Reflow", "Перекомпоновка"},
        {16, 9, RmK, RA::StatusDisplay, 0, nullptr, "Status Bar", "Строка состояния"},
        {16, 7, RmK, RA::PageNumber, 0, nullptr, "Go to Page", "Перейти к странице"},
        {16, 13, RmK, RA::Rotate, 0, nullptr, "Rotate", "Повернуть"},
        {16, 3, RmK, RA::Level, 22, nullptr, "Zoom", "Масштаб"},
        {16, 4, RmK, RA::BookmarkList, 0, nullptr, "Bookmarks", "Закладки"},
        {17, 12, RmD, RA::AddBookmark, 0, nullptr, "Add Bookmark", "Добавить закладку"},
        {17, 6, RmD, RA::Playlist, 0, nullptr, "Music", "Музыка"},
        {17, 9, RmD, RA::StatusDisplay, 0, nullptr, "Status Bar", "Строка состояния"},
        {17, 7, RmD, RA::PageNumber, 0, nullptr, "Go to Page", "Перейти к странице"},
        {17, 13, RmD, RA::Rotate, 0, nullptr, "Rotate", "Повернуть"},
        {17, 3, RmD, RA::Level, 22, nullptr, "Zoom", "Масштаб"},
        {17, 4, RmD, RA::BookmarkList, 0, nullptr, "Bookmarks", "Закладки"},
        // 22: font size (engine) or zoom step (page view), largest first.
        {22, 10, RmE, RA::FontSize, 40, nullptr, nullptr, nullptr},
        {22, 5, RmE, RA::FontSize, 36, nullptr, nullptr, nullptr},
        {22, 4, RmE, RA::FontSize, 32, nullptr, nullptr, nullptr},
        {22, 12, RmE, RA::FontSize, 28, nullptr, nullptr, nullptr},
        {22, 6, RmE, RA::FontSize, 24, nullptr, nullptr, nullptr},
        {22, 2, RmE, RA::FontSize, 20, nullptr, nullptr, nullptr},
        {22, 10, RmPV, RA::Zoom, 5, nullptr, nullptr, nullptr},
        {22, 5, RmPV, RA::Zoom, 4, nullptr, nullptr, nullptr},
        {22, 4, RmPV, RA::Zoom, 3, nullptr, nullptr, nullptr},
        {22, 12, RmPV, RA::Zoom, 2, nullptr, nullptr, nullptr},
        {22, 6, RmPV, RA::Zoom, 1, nullptr, nullptr, nullptr},
        {22, 2, RmPV, RA::Zoom, 0, nullptr, nullptr, nullptr},
        // 23: margins, 24: line spacing, widest first.
        {23, 10, RmE, RA::Margin, 62, nullptr, nullptr, nullptr},
        {23, 5, RmE, RA::Margin, 42, nullptr, nullptr, nullptr},
        {23, 4, RmE, RA::Margin, 22, nullptr, nullptr, nullptr},
        {24, 10, RmE, RA::LineSpacing, 180, nullptr, nullptr, nullptr},
        {24, 5, RmE, RA::LineSpacing, 140, nullptr, nullptr, nullptr},
        {24, 4, RmE, RA::LineSpacing, 100, nullptr, nullptr, nullptr},
    };
    return rows;
}

#undef READING_MENU_TABLE_PAGES

} // namespace

// An unknown type gives 0, which shares no bit with a row, so look-ups for it find nothing.
uint8_t readingMenuTypeBit(int openType) {
    switch (openType) {
    case 0:
        return ReadingMenuEngine;
    case 1:
        return ReadingMenuDjvu;
    case 2:
        return ReadingMenuKit;
    default:
        return 0;
    }
}

// Band 3 gives key 12, for example; a band outside 0 to 11 gives 0, which no row uses.
int readingMenuBandKey(int band) {
    return band >= 0 && band < 12 ? readingMenuTableBandKeys[band] : 0;
}

// The inverse of readingMenuBandKey: key 12 gives band 3 and key 11 the last band, 11.
int readingMenuKeyBand(int key) {
    for (int band = 0; band < 12; ++band) {
        if (readingMenuTableBandKeys[band] == key) {
            return band;
        }
    }
    // Not 0, since 0 is the top band.
    return -1;
}

// These are exactly the levels that have rows in the table, so a level added there has to be added
// here too.
bool readingMenuIsSideLevel(int level) {
    return level == 1 || (level >= 4 && level <= 17) || (level >= 22 && level <= 24);
}

// The level the back key leads to, or -1 when there is none to return to.
int readingMenuBackLevel(int level, int openType) {
    switch (level) {
    case 1:
    case 3:
    case 16:
    case 17:
    case 18:
        return 0;
    case 4:
        return 1;
    case 5:
    case 6:
    case 23:
    case 24:
        return 4;
    case 22:
        // Level 22 is opened from three different menus, so only the book type tells which one to
        // return to.
        return openType == 1 ? 17 : (openType == 2 ? 16 : 1);
    case 26:
        return 25;
    default:
        // Every page of an encoding group returns straight to the group list: back from level 9
        // goes to 5, not to 8.
        if (level >= 7 && level <= 15) {
            return 5;
        }
        return -1; // 0, 2 and 25 leave the book
    }
}

const QVector<ReadingMenuRow> &readingMenuRows() {
    return readingMenuTableRows();
}

// Returns the first row that fits, as a pointer into the static table that the caller must not
// free, or null when the key has no row there. At level 22 key 10 gives an engine book font size
// 40, while the other row for that key holds zoom step 5.
const ReadingMenuRow *readingMenuRow(int level, int key, int openType) {
    const uint8_t type = readingMenuTypeBit(openType);
    for (const ReadingMenuRow &row : readingMenuTableRows()) {
        if (row.level == level && row.key == key && (row.types & type) != 0) {
            return &row;
        }
    }
    return nullptr;
}

// The level a key leads to, or -1 when it changes no level. A caller that gets -1 can still find
// an action for the key through readingMenuRow.
int readingMenuNextLevel(int level, int key, int openType) {
    // The menu key opens the reading menu of the type over the page, the
    // search and (engine) a marked link.
    if (key == 10) {
        // Levels 0, 2 and 25 have no rows, so this step cannot come from the table. At other
        // levels key 10 falls through to the look-up below, as at level 22, where it picks a
        // value.
        if (openType == 0 && (level == 0 || level == 2 || level == 25)) {
            return 1;
        }
        if (openType != 0 && (level == 0 || level == 2)) {
            return openType == 1 ? 17 : 16;
        }
    }
    const ReadingMenuRow *row = readingMenuRow(level, key, openType);
    // The value is a level only in a Level row; without this test, key 10 at level 22 would lead
    // to level 40. Key 3 at level 7 gives 8.
    return row != nullptr && row->action == ReadingMenuAction::Level ? row->value : -1;
}

// The names come in table order, from GB2312 to UTF-16BE. The paging rows between them are skipped
// because their action is Level.
QStringList readingMenuEncodingNames() {
    QStringList names;
    for (const ReadingMenuRow &row : readingMenuTableRows()) {
        if (row.action == ReadingMenuAction::Encoding) {
            names << QString::fromLatin1(row.text);
        }
    }
    return names;
}

// Maps the language byte to an index from 0 to 29. Bytes 9 and 10 share index 9, and from there on
// each index is one below its byte, so 30 gives 29.
int readingMenuLanguageIndex(int languageByte) {
    // Replaced before the shift below, so a byte out of range ends as index 3.
    if (languageByte > 30 || languageByte < 0) {
        languageByte = 3;
    }
    return languageByte <= 9 ? languageByte : languageByte - 1;
}

// The rows run from the largest zoom down, so step 5 is entry 0 and step 0 is entry 5. Any other
// step marks entry 1.
int readingMenuZoomEntryOfStep(int step) {
    return step >= 0 && step <= 5 ? 5 - step : 1;
}

int readingMenuZoomEntryOfFontSize(int fontSize) {
    // Only sizes that have a row pass: 40 gives entry 0, 28 gives 3 and 20 gives 5. A size of 30
    // lies in the range but between two rows, so it falls back to entry 1.
    if (fontSize >= 20 && fontSize <= 40 && fontSize % 4 == 0) {
        return (40 - fontSize) / 4;
    }
    return 1;
}

// The cases repeat the values of the level 23 rows in their order and have to change with them. A
// margin not listed there marks the middle entry.
int readingMenuMarginEntry(int leftMargin) {
    switch (leftMargin) {
    case 62:
        return 0;
    case 42:
        return 1;
    case 22:
        return 2;
    default:
        return 1;
    }
}

// Tied in the same way to the level 24 rows; an unlisted percentage marks the 140 entry.
int readingMenuLineSpacingEntry(int percent) {
    switch (percent) {
    case 180:
        return 0;
    case 140:
        return 1;
    case 100:
        return 2;
    default:
        return 1;
    }
}

// Chooses the strip beside the page from the book type and the state of its view.
int readingMenuStripEntry(const ReadingMenuStripState &state) {
    // The strip of an ordinary page, used wherever no special case below applies.
    const int plain = state.hasForwardPage ? 0 : 21;
    switch (state.openType) {
    case 1:
        return state.djvuZoom != 0 ? 18 : plain;
    case 2:
        // Tested before the zoom, so the user manual keeps its own strips even when zoomed.
        if (state.userManual) {
            return state.hasForwardPage ? 19 : 20;
        }
        // Reflow cancels the zoom strip: a zoomed kit page that is reflowed gets the ordinary one.
        if (state.kitZoom != 0 && !state.kitReflow) {
            return 18;
        }
        return plain;
    default:
        return plain;
    }
}
