#ifndef KXCHARWIDTHCACHE_H
#define KXCHARWIDTHCACHE_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "KXCharWidthTables.h"

// The character widths a run measured in one family, kept in a file of the
// cache folder so that a later run measures none of them again: measuring a
// character renders its glyph through the font library's hinter, whose
// first glyph of a face also walks the face's whole character map, and
// together they cost a fifth of laying out a short book.
//
// A width depends on the face files the toolkit may pick the family and its
// fallbacks from, the font configuration, the toolkit's and the font
// libraries' builds and the platform, besides the family and the size: the
// file names them all (each file by its path, size, modification time and
// file number), and a checksum covers it. A file that is missing, made for
// anything else, cut short or damaged, or that holds a width, height or
// size no measurement gives (a checksum is easily made again), is not
// taken: its widths are measured as before and the file written anew (a
// temporary renamed over it, so that a reader never sees half a file). A
// measurement outside those bounds is not kept either, so that no file of
// ours is dropped at the next start. The fonts are only known when the
// font configuration in force is one file whose folder holds the faces
// (FONTCONFIG_FILE, as the programs set it); without it nothing is cached.
// One family is kept, the one measured last.
class KXCharWidthCache {
public:
    // The folder the programs keep the file in; made (not its parents) on
    // the first write. Empty, as it starts: nothing is cached.
    static void setFolder(const std::string &folder);
    static const std::string &folder();

    // The widths kept for family at the tables' size rows, read from the
    // file when it matches; none when it does not.
    explicit KXCharWidthCache(const std::string &family);

    const std::string &family() const { return myFamily; }
    // Sets the entries (one per column of the tables) of the widths kept
    // for a size row; the others are left as they are. With a measure
    // given (checkWith) the row is checked first, and a file it disagrees
    // with gives nothing.
    void fillRow(int row, std::int32_t *entries);
    // Has the widths read be the face's before any is taken: a file's
    // checksum is easily made again over any widths a measurement could
    // give (every letter 1 pixel wide overprints the lines, 4 ems wide sets
    // a word a line), so before the widths of a row are first taken a few
    // of them are measured afresh with measure, which is false for a
    // character it cannot measure as the row was measured. A row is
    // checked when it is first read, not when the file is: each row is a
    // size with a face of its own to open, and a start mostly reads one of
    // the sizes a file holds. A font's facts or a word's width is first
    // taken once a row has passed (the row of the facts' size where the
    // file holds it, else the first it holds). A file one row disagrees
    // with is dropped whole (its fonts and words too) and written anew from
    // what the run measures.
    void checkWith(std::function<bool(int row, char16_t c, std::int32_t &width)> measure);
    // A width measured in this run, kept at the next write.
    void add(int row, int column, std::int32_t width);
    // What the font metrics give a font, and the width of a word in it, kept
    // with the widths (the font described as the toolkit describes it). The
    // fonts and words take a bounded part of the file: once it is full, the
    // words a run looked up or measured are kept before the others, so that
    // the book being read, opened again, finds its words however many books
    // filled the file before it.
    bool fontFacts(const std::string &font, KXCharWidthTables::FontFacts &facts);
    void addFontFacts(const std::string &font, const KXCharWidthTables::FontFacts &facts);
    bool wordWidth(const std::string &font, const std::string &word, int &width);
    void addWordWidth(const std::string &font, const std::string &word, int width);

    // Writes the file when a width was added since it was read.
    void write();

    // The file that holds or would hold the widths; empty when nothing is
    // cached.
    const std::string &filePath() const { return myFilePath; }
    // Counted by the tests: how many widths were taken from files.
    static unsigned long takenCount();

private:
    struct Entry {
        std::uint32_t place; // row * column count + column
        std::int32_t width;
    };
    struct Word {
        // Where its bytes start in the file read, or with AddedWord set in
        // myAddedBytes.
        std::uint32_t at;
        std::uint32_t hash;
        std::int32_t width;
        std::uint16_t place; // the font's place
        std::uint8_t size;
        bool used; // looked up or measured in this run
    };
    static constexpr std::uint32_t AddedWord = 0x80000000u;
    // A font's words in the file read: where the first one's record starts
    // and how many follow it; none left to put in the table once indexed.
    struct FontWords {
        std::uint32_t at = 0;
        std::uint32_t count = 0;
        bool indexed = true;
    };

    // Whether the widths of row may be taken, the row checked first when a
    // measure was given; false once the file is dropped.
    bool rowPasses(int row);
    // Whether anything but a row's widths may be taken: some row the file
    // holds, the one of pixelSize first, has passed.
    bool recordsPass(int pixelSize);
    void dropAll();
    void clearWords();
    const unsigned char *fileBytes() const {
        return static_cast<const unsigned char *>(myFileData.get());
    }
    const char *wordBytes(const Word &word, const unsigned char *file) const;
    // The slot that holds the word, or the empty one where it would go.
    std::size_t wordSlot(std::uint32_t place, std::uint32_t hash, const char *word,
                         std::size_t size, const unsigned char *file) const;
    Word *findWord(std::uint32_t place, const std::string &word);
    // Puts the word whose record starts at recordAt in the file read in the
    // table, a font's words once the run asks for one of them.
    void takeWord(std::uint32_t place, std::size_t recordAt);
    void indexFontWords(std::uint32_t place);
    void indexAllWords();
    // A word measured in this run; not held yet.
    void addWord(std::uint32_t place, const std::string &word, std::int32_t width);
    // Slots for at least twice as many words, every word held placed anew.
    void resizeWordSlots(std::size_t words);

    std::string myFamily;
    std::string myKeyText;
    std::string myFilePath;
    std::vector<Entry> myEntries;
    // The fonts in the order kept, and each one's place among them.
    std::vector<std::pair<std::string, KXCharWidthTables::FontFacts>> myFonts;
    std::unordered_map<std::string, std::uint32_t> myFontPlaces;
    // The words held, an open table of them by their font's place and bytes
    // (an index into myWordList plus one; 0 for an empty slot), the file
    // read, which holds the bytes of the words it gave, and the bytes of
    // the words measured since.
    std::vector<Word> myWordList;
    std::vector<std::uint32_t> myWordSlots;
    std::shared_ptr<void> myFileData;
    std::string myAddedBytes;
    // By the font's place; and where the words' records start in the file
    // read, and how many.
    std::vector<FontWords> myFontWords;
    std::size_t myWordsAt = 0;
    std::uint32_t myWordCount = 0;
    // The bytes the fonts and words take in the file, and those of the
    // fonts and the words of this run, which the next write keeps.
    std::size_t myRecordBytes = 0;
    std::size_t myKeptBytes = 0;
    bool myChanged = false;
    std::function<bool(int row, char16_t c, std::int32_t &width)> myMeasure;
    bool myRowPassed[KXCharWidthTables::SIZE_COUNT] = {};
    bool myAnyPassed = false;
};

#endif // KXCHARWIDTHCACHE_H
