#include "KXCharWidthCache.h"

#include <dirent.h>
#include <link.h>
#include <sys/stat.h>
#include <zlib.h>

#include <QChar>
#include <QGuiApplication>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "KXCacheFile.h"
#include "KXCharWidthTables.h"

namespace {

std::string &widthCacheFolder() {
    static std::string folder;
    return folder;
}

unsigned long ourTakenWidths = 0;

// "KXWIDTH" and the format's number; a new layout takes a new number.
const char WidthCacheMagic[8] = {'K', 'X', 'W', 'I', 'D', 'T', 'H', '2'};
// Written as the machine writes numbers: a file from a machine that writes
// them the other way round does not match.
const std::uint32_t WidthByteOrderMark = 0x01020304;
const char WidthCacheName[] = "/widths.cache";
const std::uint32_t WidthPlaces = KXCharWidthTables::SIZE_COUNT * KXCharWidthTables::COLUMN_COUNT;
// Every width of the six rows and a key of a few dozen files: a file
// claiming more is not read.
const std::size_t MostWidthKeyBytes = 32768;
const std::size_t MostWidthCacheBytes =
    32 + MostWidthKeyBytes + 8 * std::size_t(WidthPlaces) + 131072;

struct WidthCacheHeader {
    char magic[8];
    std::uint32_t byteOrder;
    // zlib's CRC-32 of every byte after this field.
    std::uint32_t checksum;
    std::uint32_t keyTextBytes;
    std::uint32_t entryCount;
    std::uint32_t fontCount;
    std::uint32_t wordCount;
};
static_assert(sizeof(WidthCacheHeader) == 32, "the cache header has no padding");

// After the entries: each font (its description's length and bytes, then
// its five facts) and each word (its font's place among them, its length
// and bytes, then its width), unpadded.
const std::size_t FontFactsBytes = 5 * 4;
// The fonts and words kept at most: a few pages of headings and quotations
// in a handful of fonts take a few thousand bytes.
const std::size_t MostWidthRecordBytes = 131072;
const std::size_t MostWordBytes = 255;

// The bytes of a file read.
struct StoredBytes {
    const unsigned char *data;
    std::size_t size;
};

template <typename T> bool takeStored(const StoredBytes &file, std::size_t &at, T &value) {
    if (file.size - at < sizeof value) {
        return false;
    }
    std::memcpy(&value, file.data + at, sizeof value);
    at += sizeof value;
    return true;
}

bool takeStoredText(const StoredBytes &file, std::size_t &at, std::size_t most, std::string &text) {
    std::uint32_t length = 0;
    if (!takeStored(file, at, length) || length > most || file.size - at < length) {
        return false;
    }
    text.assign(reinterpret_cast<const char *>(file.data + at), length);
    at += length;
    return true;
}

template <typename T> void putStored(std::vector<unsigned char> &file, const T &value) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&value);
    file.insert(file.end(), bytes, bytes + sizeof value);
}

void putStoredText(std::vector<unsigned char> &file, const std::string &text) {
    putStored(file, static_cast<std::uint32_t>(text.size()));
    file.insert(file.end(), text.begin(), text.end());
}

// What a measurement can give, which a width read must be to be taken and
// a width measured to be kept: a file that holds anything else was not made
// by a measurement, and is dropped whole. No glyph of a face advances more
// than a few of its ems, and a line is no higher than a few.
const std::int32_t MostEmsAWidth = 4;
const std::int32_t MostPixelSize = 4096;

// Whether a character may draw nothing: marks set on the letter before,
// format and control characters, and code points no face gives a glyph.
// Every letter, digit, sign and space advances.
bool mayMeasureNothing(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// The character of a column of the tables.
char16_t widthColumnCharacter(std::uint32_t column) {
    for (const KXCharWidthTables::Range &range : KXCharWidthTables::RANGES) {
        if (column >= std::uint32_t(range.column) &&
            column - std::uint32_t(range.column) <= std::uint32_t(range.last - range.first)) {
            return static_cast<char16_t>(range.first + (column - std::uint32_t(range.column)));
        }
    }
    return 0;
}

bool measurableWidth(std::uint32_t place, std::int32_t width) {
    if (place >= WidthPlaces) {
        return false;
    }
    const std::int32_t size = KXCharWidthTables::ROW_SIZES[place / KXCharWidthTables::COLUMN_COUNT];
    return width >= 0 && width <= MostEmsAWidth * size &&
           (width > 0 ||
            mayMeasureNothing(widthColumnCharacter(place % KXCharWidthTables::COLUMN_COUNT)));
}

bool measurableFacts(const KXCharWidthTables::FontFacts &facts) {
    return facts.pixelSize > 0 && facts.pixelSize <= MostPixelSize && facts.height > 0 &&
           facts.height <= MostEmsAWidth * (facts.pixelSize + 1) && facts.descent >= 0 &&
           facts.descent <= facts.height && facts.weight >= 0 && facts.weight <= 1000 &&
           (facts.italic == 0 || facts.italic == 1);
}

// A word's width in a font of those facts: a few ems a character at most,
// and more than nothing when a character of it advances.
bool measurableWordWidth(const KXCharWidthTables::FontFacts &facts, const char *word,
                         std::size_t size, std::int32_t width) {
    if (width < 0) {
        return false;
    }
    // A start reads every word of the file, so the usual answer is found
    // from the bytes without decoding them: each character decoded, a
    // replacement for a damaged sequence too, starts at a byte that does not
    // continue a sequence, so there are at least as many characters as those
    // (less the byte order mark the toolkit drops at a word's start).
    if (width > 0) {
        // No character takes more than four bytes (a pair of UTF-16 units
        // takes four; the byte order mark, three bytes, is no character), so
        // most words pass on their length alone.
        if (width <= std::int64_t(MostEmsAWidth) * facts.pixelSize * std::int64_t(size / 4)) {
            return true;
        }
        std::int64_t starts = 0;
        for (std::size_t i = 0; i < size; ++i) {
            starts += (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80;
        }
        if (size >= 3 && std::memcmp(word, "\xEF\xBB\xBF", 3) == 0) {
            --starts;
        }
        if (width <= std::int64_t(MostEmsAWidth) * facts.pixelSize * starts) {
            return true;
        }
    }
    const QString text = QString::fromUtf8(word, static_cast<int>(size));
    const std::int64_t most = std::int64_t(MostEmsAWidth) * facts.pixelSize * text.size();
    if (width < 0 || width > most) {
        return false;
    }
    if (width > 0) {
        return true;
    }
    for (const uint c : text.toUcs4()) {
        if (!mayMeasureNothing(c)) {
            return false;
        }
    }
    return true;
}

// A hash of the font's place and the word's bytes, eight at a time.
std::uint32_t widthWordHash(std::uint32_t fontPlace, const char *word, std::size_t size) {
    const std::uint64_t Multiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = (std::uint64_t(fontPlace) << 8 ^ size) * Multiplier;
    for (std::size_t at = 0; at < size; at += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, word + at, std::min<std::size_t>(8, size - at));
        hash = (hash ^ chunk) * Multiplier;
        hash ^= hash >> 29;
    }
    return static_cast<std::uint32_t>(hash ^ hash >> 32);
}

// A word's bytes in the file: its font's place, its length, its bytes and
// its width.
std::size_t widthWordRecordBytes(std::size_t size) {
    return 12 + size;
}

std::size_t paddedWidthKeyBytes(std::size_t bytes) {
    return (bytes + 3) & ~std::size_t(3);
}

std::uint32_t widthChecksumAfterField(const unsigned char *file, std::size_t size) {
    const std::size_t start = offsetof(WidthCacheHeader, checksum) + sizeof(std::uint32_t);
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), file + start, static_cast<uInt>(size - start)));
}

// A file's identity on one line, or false when it is not there.
bool describeFile(const char *path, std::string &text) {
    struct stat status;
    if (::stat(path, &status) != 0) {
        return false;
    }
    char line[96];
    std::snprintf(line, sizeof line, " %lld %lld.%09ld %llu\n",
                  static_cast<long long>(status.st_size),
                  static_cast<long long>(status.st_mtim.tv_sec), status.st_mtim.tv_nsec,
                  static_cast<unsigned long long>(status.st_ino));
    text += path;
    text += line;
    return true;
}

// The libraries a measured width comes out of: the toolkit's text and font
// code, the platform plug-in that holds its font engine, and the font
// libraries it calls.
int describeLibrary(struct dl_phdr_info *info, std::size_t, void *data) {
    static const char *const Parts[] = {"libQt5Gui.so", "/platforms/", "libfreetype.so",
                                        "libharfbuzz.so", "libfontconfig.so"};
    const char *const path = info->dlpi_name;
    if (path == nullptr || path[0] != '/') {
        return 0;
    }
    for (const char *part : Parts) {
        if (std::strstr(path, part) != nullptr) {
            describeFile(path, *static_cast<std::string *>(data));
            break;
        }
    }
    return 0;
}

// Everything but the family a width depends on; empty when the fonts cannot
// be known (no font configuration of one file, or no GUI application).
std::string describeFonts() {
    const char *config = std::getenv("FONTCONFIG_FILE");
    if (config == nullptr || config[0] != '/' ||
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return std::string();
    }
    std::string text = "fonts\n";
    if (!describeFile(config, text)) {
        return std::string();
    }
    // The faces are the files beside the configuration.
    const std::string folder(config, std::strrchr(config, '/') + 1);
    DIR *const dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return std::string();
    }
    std::vector<std::string> faces;
    while (const struct dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.') {
            faces.push_back(folder + entry->d_name);
        }
    }
    ::closedir(dir);
    std::sort(faces.begin(), faces.end());
    for (const std::string &face : faces) {
        describeFile(face.c_str(), text);
    }
    text += "libraries\n";
    dl_iterate_phdr(&describeLibrary, &text);
    text += "toolkit " + std::string(qVersion()) + " " +
            QGuiApplication::platformName().toStdString() + " " +
            std::to_string(qApp->devicePixelRatio()) + "\n";
    return text;
}

const std::string &fontsKeyText() {
    static bool known = false;
    static std::string text;
    if (!known) {
        known = true;
        text = describeFonts();
    }
    return text;
}

} // namespace

void KXCharWidthCache::setFolder(const std::string &folder) {
    widthCacheFolder() = folder;
}

const std::string &KXCharWidthCache::folder() {
    return widthCacheFolder();
}

unsigned long KXCharWidthCache::takenCount() {
    return ourTakenWidths;
}

KXCharWidthCache::KXCharWidthCache(const std::string &family) : myFamily(family) {
    if (folder().empty() || family.empty() || fontsKeyText().empty()) {
        return;
    }
    myKeyText = "family " + family + "\n" + fontsKeyText();
    if (myKeyText.size() > MostWidthKeyBytes) {
        myKeyText.clear();
        return;
    }
    myFilePath = folder() + WidthCacheName;
    std::shared_ptr<void> data;
    std::size_t size = 0;
    if (!KXCacheFile::read(myFilePath, sizeof(WidthCacheHeader), MostWidthCacheBytes, data, size)) {
        return;
    }
    const StoredBytes file{static_cast<const unsigned char *>(data.get()), size};
    WidthCacheHeader header;
    std::memcpy(&header, file.data, sizeof header);
    const std::size_t entriesAt = sizeof header + paddedWidthKeyBytes(header.keyTextBytes);
    if (std::memcmp(header.magic, WidthCacheMagic, sizeof WidthCacheMagic) != 0 ||
        header.byteOrder != WidthByteOrderMark || header.keyTextBytes != myKeyText.size() ||
        header.entryCount > WidthPlaces ||
        file.size < entriesAt + sizeof(Entry) * std::size_t(header.entryCount) ||
        file.size - entriesAt - sizeof(Entry) * std::size_t(header.entryCount) >
            MostWidthRecordBytes ||
        std::memcmp(file.data + sizeof header, myKeyText.data(), myKeyText.size()) != 0 ||
        widthChecksumAfterField(file.data, file.size) != header.checksum) {
        return;
    }
    std::vector<Entry> entries(header.entryCount);
    if (!entries.empty()) {
        std::memcpy(entries.data(), file.data + entriesAt, sizeof(Entry) * entries.size());
    }
    for (const Entry &entry : entries) {
        if (!measurableWidth(entry.place, entry.width)) {
            return;
        }
    }
    std::size_t at = entriesAt + sizeof(Entry) * entries.size();
    const std::size_t recordsAt = at;
    std::vector<std::pair<std::string, KXCharWidthTables::FontFacts>> fonts;
    std::unordered_map<std::string, std::uint32_t> places;
    for (std::uint32_t i = 0; i < header.fontCount; ++i) {
        std::pair<std::string, KXCharWidthTables::FontFacts> font;
        KXCharWidthTables::FontFacts &facts = font.second;
        if (!takeStoredText(file, at, MostWidthKeyBytes, font.first) ||
            !takeStored(file, at, facts.descent) || !takeStored(file, at, facts.height) ||
            !takeStored(file, at, facts.weight) || !takeStored(file, at, facts.italic) ||
            !takeStored(file, at, facts.pixelSize) || !measurableFacts(facts) ||
            !places.emplace(font.first, i).second) {
            return;
        }
        fonts.push_back(std::move(font));
    }
    const std::size_t fontBytes = at - recordsAt;
    if (header.wordCount > (file.size - at) / widthWordRecordBytes(0)) {
        return;
    }
    // The words are found in the bytes read, through a table of their own:
    // a map of a string a word, made at each start for the thousands a full
    // file holds, cost a sixth of laying out a short book. A font's words
    // are put in it when the run first asks for one of them: the file holds
    // those of every book read lately, each in the fonts its style sheet
    // names, and a book lays out in a few of them. The file keeps each
    // font's words together; one that does not is put in whole.
    std::vector<FontWords> fontWords(fonts.size());
    const std::size_t wordsAt = at;
    bool grouped = true;
    std::uint32_t previous = UINT32_MAX;
    for (std::uint32_t i = 0; i < header.wordCount; ++i) {
        const std::size_t recordAt = at;
        std::uint32_t place = 0;
        std::uint32_t length = 0;
        std::int32_t width = 0;
        if (!takeStored(file, at, place) || place >= fonts.size() ||
            !takeStored(file, at, length) || length > MostWordBytes || file.size - at < length) {
            clearWords();
            return;
        }
        const char *word = reinterpret_cast<const char *>(file.data + at);
        at += length;
        if (!takeStored(file, at, width) ||
            !measurableWordWidth(fonts[place].second, word, length, width)) {
            clearWords();
            return;
        }
        FontWords &run = fontWords[place];
        if (place != previous) {
            grouped = grouped && run.count == 0;
            run.at = static_cast<std::uint32_t>(recordAt);
            previous = place;
        }
        ++run.count;
    }
    if (at != file.size) {
        clearWords();
        return;
    }
    for (FontWords &run : fontWords) {
        run.indexed = run.count == 0;
    }
    myFontWords = std::move(fontWords);
    myWordsAt = wordsAt;
    myWordCount = header.wordCount;
    myFileData = std::move(data);
    if (!grouped) {
        indexAllWords();
    }
    myEntries = std::move(entries);
    myFonts = std::move(fonts);
    myFontPlaces = std::move(places);
    myRecordBytes = file.size - recordsAt;
    myKeptBytes = fontBytes;
}

void KXCharWidthCache::clearWords() {
    myWordList.clear();
    myWordSlots.clear();
    myAddedBytes.clear();
    myFontWords.clear();
    myWordCount = 0;
    myFileData.reset();
}

void KXCharWidthCache::takeWord(std::uint32_t place, std::size_t recordAt) {
    const unsigned char *file = fileBytes();
    std::uint32_t length = 0;
    std::int32_t width = 0;
    std::memcpy(&length, file + recordAt + 4, sizeof length);
    std::memcpy(&width, file + recordAt + 8 + length, sizeof width);
    const char *word = reinterpret_cast<const char *>(file + recordAt + 8);
    if (2 * (myWordList.size() + 1) > myWordSlots.size()) {
        resizeWordSlots(myWordList.size() + 1);
    }
    const std::uint32_t hash = widthWordHash(place, word, length);
    const std::size_t slot = wordSlot(place, hash, word, length, file);
    if (myWordSlots[slot] != 0) {
        // A word held twice is taken at its last width, as a map would.
        myWordList[myWordSlots[slot] - 1].width = width;
        return;
    }
    myWordList.push_back(Word{static_cast<std::uint32_t>(recordAt + 8), hash, width,
                              static_cast<std::uint16_t>(place), static_cast<std::uint8_t>(length),
                              false});
    myWordSlots[slot] = static_cast<std::uint32_t>(myWordList.size());
}

void KXCharWidthCache::indexFontWords(std::uint32_t place) {
    if (place >= myFontWords.size() || myFontWords[place].indexed) {
        return;
    }
    FontWords &run = myFontWords[place];
    run.indexed = true;
    // Room for the font's words at once: growing to them a word at a time
    // held each smaller list and table beside the next.
    myWordList.reserve(myWordList.size() + run.count);
    if (2 * (myWordList.size() + run.count) > myWordSlots.size()) {
        resizeWordSlots(myWordList.size() + run.count);
    }
    std::size_t at = run.at;
    for (std::uint32_t i = 0; i < run.count; ++i) {
        takeWord(place, at);
        std::uint32_t length = 0;
        std::memcpy(&length, fileBytes() + at + 4, sizeof length);
        at += widthWordRecordBytes(length);
    }
}

void KXCharWidthCache::indexAllWords() {
    std::size_t at = myWordsAt;
    for (std::uint32_t i = 0; i < myWordCount; ++i) {
        std::uint32_t place = 0;
        std::uint32_t length = 0;
        std::memcpy(&place, fileBytes() + at, sizeof place);
        std::memcpy(&length, fileBytes() + at + 4, sizeof length);
        if (!myFontWords[place].indexed) {
            takeWord(place, at);
        }
        at += widthWordRecordBytes(length);
    }
    for (FontWords &run : myFontWords) {
        run.indexed = true;
    }
}

const char *KXCharWidthCache::wordBytes(const Word &word, const unsigned char *file) const {
    return (word.at & AddedWord) != 0 ? myAddedBytes.data() + (word.at & ~AddedWord)
                                      : reinterpret_cast<const char *>(file) + word.at;
}

void KXCharWidthCache::resizeWordSlots(std::size_t words) {
    std::size_t room = 16; // "slots" is a word of the toolkit's
    while (room < 2 * words) {
        room *= 2;
    }
    myWordSlots.assign(room, 0);
    const std::size_t mask = room - 1;
    for (std::size_t i = 0; i < myWordList.size(); ++i) {
        std::size_t slot = myWordList[i].hash & mask;
        while (myWordSlots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        myWordSlots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

std::size_t KXCharWidthCache::wordSlot(std::uint32_t place, std::uint32_t hash, const char *word,
                                       std::size_t size, const unsigned char *file) const {
    const std::size_t mask = myWordSlots.size() - 1;
    std::size_t slot = hash & mask;
    for (; myWordSlots[slot] != 0; slot = (slot + 1) & mask) {
        const Word &held = myWordList[myWordSlots[slot] - 1];
        if (held.hash == hash && held.place == place && held.size == size &&
            std::memcmp(wordBytes(held, file), word, size) == 0) {
            break;
        }
    }
    return slot;
}

KXCharWidthCache::Word *KXCharWidthCache::findWord(std::uint32_t place, const std::string &word) {
    indexFontWords(place);
    if (myWordSlots.empty()) {
        return nullptr;
    }
    const std::uint32_t hash = widthWordHash(place, word.data(), word.size());
    const std::uint32_t held =
        myWordSlots[wordSlot(place, hash, word.data(), word.size(), fileBytes())];
    return held != 0 ? &myWordList[held - 1] : nullptr;
}

void KXCharWidthCache::addWord(std::uint32_t place, const std::string &word, std::int32_t width) {
    if (2 * (myWordList.size() + 1) > myWordSlots.size()) {
        resizeWordSlots(myWordList.size() + 1);
    }
    const std::uint32_t hash = widthWordHash(place, word.data(), word.size());
    const std::size_t slot = wordSlot(place, hash, word.data(), word.size(), fileBytes());
    myWordList.push_back(Word{static_cast<std::uint32_t>(myAddedBytes.size()) | AddedWord, hash,
                              width, static_cast<std::uint16_t>(place),
                              static_cast<std::uint8_t>(word.size()), true});
    myAddedBytes += word;
    myWordSlots[slot] = static_cast<std::uint32_t>(myWordList.size());
}

bool KXCharWidthCache::fontFacts(const std::string &font, KXCharWidthTables::FontFacts &facts) {
    const auto found = myFontPlaces.find(font);
    if (found == myFontPlaces.end() || !recordsPass(myFonts[found->second].second.pixelSize)) {
        return false;
    }
    facts = myFonts[found->second].second;
    return true;
}

void KXCharWidthCache::addFontFacts(const std::string &font,
                                    const KXCharWidthTables::FontFacts &facts) {
    const std::size_t bytes = 4 + font.size() + FontFactsBytes;
    if (myFilePath.empty() || font.size() > MostWidthKeyBytes ||
        myKeptBytes + bytes > MostWidthRecordBytes || myFontPlaces.count(font) != 0 ||
        !measurableFacts(facts)) {
        return;
    }
    myFontPlaces.emplace(font, static_cast<std::uint32_t>(myFonts.size()));
    myFonts.emplace_back(font, facts);
    myFontWords.emplace_back();
    myRecordBytes += bytes;
    myKeptBytes += bytes;
    myChanged = true;
}

bool KXCharWidthCache::wordWidth(const std::string &font, const std::string &word, int &width) {
    const auto place = myFontPlaces.find(font);
    if (place == myFontPlaces.end() || !recordsPass(myFonts[place->second].second.pixelSize)) {
        return false;
    }
    Word *held = findWord(place->second, word);
    if (held == nullptr) {
        return false;
    }
    if (!held->used) {
        held->used = true;
        myKeptBytes += widthWordRecordBytes(held->size);
    }
    width = held->width;
    return true;
}

void KXCharWidthCache::addWordWidth(const std::string &font, const std::string &word, int width) {
    const auto place = myFontPlaces.find(font);
    const std::size_t bytes = widthWordRecordBytes(word.size());
    if (place == myFontPlaces.end() || word.size() > MostWordBytes ||
        !measurableWordWidth(myFonts[place->second].second, word.data(), word.size(), width)) {
        return;
    }
    if (Word *held = findWord(place->second, word)) {
        if (!held->used) {
            held->used = true;
            myKeptBytes += bytes;
        }
        return;
    }
    // A full file makes room for the words of this run, the book being
    // read, before those of books no run since has laid out: kept only
    // while there was room, a file filled by other books held none of the
    // book opened again and again.
    if (myKeptBytes + bytes > MostWidthRecordBytes) {
        return;
    }
    addWord(place->second, word, width);
    myRecordBytes += bytes;
    myKeptBytes += bytes;
    myChanged = true;
}

void KXCharWidthCache::fillRow(int row, std::int32_t *entries) {
    if (!rowPasses(row)) {
        return;
    }
    const std::uint32_t first = static_cast<std::uint32_t>(row) * KXCharWidthTables::COLUMN_COUNT;
    for (const Entry &entry : myEntries) {
        if (entry.place - first < std::uint32_t(KXCharWidthTables::COLUMN_COUNT)) {
            entries[entry.place - first] = entry.width;
            ++ourTakenWidths;
        }
    }
}

void KXCharWidthCache::checkWith(
    std::function<bool(int row, char16_t c, std::int32_t &width)> measure) {
    myMeasure = std::move(measure);
}

bool KXCharWidthCache::rowPasses(int row) {
    if (!myMeasure || row < 0 || row >= KXCharWidthTables::SIZE_COUNT || myRowPassed[row]) {
        return true;
    }
    myRowPassed[row] = true;
    // Each measurement renders a glyph, so a handful a row, spread over the
    // row so that widths poisoned in one range of it are met as well as the
    // whole row poisoned.
    const std::size_t MostChecked = 3;
    const std::size_t MostTried = 12;
    const std::uint32_t first = static_cast<std::uint32_t>(row) * KXCharWidthTables::COLUMN_COUNT;
    std::vector<Entry> kept;
    for (const Entry &entry : myEntries) {
        if (entry.place - first < std::uint32_t(KXCharWidthTables::COLUMN_COUNT)) {
            kept.push_back(entry);
        }
    }
    const std::size_t tries = std::min(kept.size(), MostTried);
    std::size_t checked = 0;
    for (std::size_t tried = 0; tried < tries && checked < MostChecked; ++tried) {
        const Entry &entry = kept[tried * kept.size() / tries];
        std::int32_t width = 0;
        if (!myMeasure(row, widthColumnCharacter(entry.place - first), width)) {
            continue;
        }
        ++checked;
        if (width != entry.width) {
            dropAll();
            return false;
        }
    }
    myAnyPassed = myAnyPassed || !kept.empty();
    return true;
}

bool KXCharWidthCache::recordsPass(int pixelSize) {
    if (!myMeasure || myAnyPassed || myEntries.empty()) {
        return true;
    }
    const int sizeRow = KXCharWidthTables::sizeRow(pixelSize);
    const std::uint32_t sizeFirst =
        static_cast<std::uint32_t>(sizeRow) * KXCharWidthTables::COLUMN_COUNT;
    std::uint32_t firstPlace = myEntries.front().place;
    for (const Entry &entry : myEntries) {
        if (KXCharWidthTables::hasRow(pixelSize) &&
            entry.place - sizeFirst < std::uint32_t(KXCharWidthTables::COLUMN_COUNT)) {
            return rowPasses(sizeRow);
        }
        firstPlace = std::min(firstPlace, entry.place);
    }
    return rowPasses(static_cast<int>(firstPlace / KXCharWidthTables::COLUMN_COUNT));
}

void KXCharWidthCache::dropAll() {
    myEntries.clear();
    myFonts.clear();
    myFontPlaces.clear();
    clearWords();
    myRecordBytes = 0;
    myKeptBytes = 0;
    myChanged = true;
}

void KXCharWidthCache::add(int row, int column, std::int32_t width) {
    if (myFilePath.empty() || row < 0 || row >= KXCharWidthTables::SIZE_COUNT || column < 0 ||
        column >= KXCharWidthTables::COLUMN_COUNT ||
        !measurableWidth(static_cast<std::uint32_t>(row * KXCharWidthTables::COLUMN_COUNT + column),
                         width)) {
        return;
    }
    myEntries.push_back(
        Entry{static_cast<std::uint32_t>(row * KXCharWidthTables::COLUMN_COUNT + column), width});
    myChanged = true;
}

void KXCharWidthCache::write() {
    if (!myChanged || myFilePath.empty() || myEntries.size() > WidthPlaces) {
        return;
    }
    myChanged = false;
    indexAllWords();
    const std::size_t entriesAt = sizeof(WidthCacheHeader) + paddedWidthKeyBytes(myKeyText.size());
    std::vector<unsigned char> file(entriesAt + sizeof(Entry) * myEntries.size(), 0);
    file.reserve(file.size() + myRecordBytes);
    WidthCacheHeader header;
    std::memcpy(header.magic, WidthCacheMagic, sizeof WidthCacheMagic);
    header.byteOrder = WidthByteOrderMark;
    header.checksum = 0;
    header.keyTextBytes = static_cast<std::uint32_t>(myKeyText.size());
    header.entryCount = static_cast<std::uint32_t>(myEntries.size());
    header.fontCount = static_cast<std::uint32_t>(myFonts.size());
    // The words of this run first, then the others while the file has room.
    std::vector<const Word *> words;
    words.reserve(myWordList.size());
    std::size_t recordBytes = 0;
    for (const auto &font : myFonts) {
        recordBytes += 4 + font.first.size() + FontFactsBytes;
    }
    for (const bool used : {true, false}) {
        for (const Word &word : myWordList) {
            const std::size_t bytes = widthWordRecordBytes(word.size);
            if (word.used == used && recordBytes + bytes <= MostWidthRecordBytes) {
                words.push_back(&word);
                recordBytes += bytes;
            }
        }
    }
    // Each font's words together, for a start to find them.
    std::stable_sort(words.begin(), words.end(),
                     [](const Word *a, const Word *b) { return a->place < b->place; });
    header.wordCount = static_cast<std::uint32_t>(words.size());
    std::memcpy(file.data() + sizeof header, myKeyText.data(), myKeyText.size());
    if (!myEntries.empty()) {
        std::memcpy(file.data() + entriesAt, myEntries.data(), sizeof(Entry) * myEntries.size());
    }
    for (const auto &font : myFonts) {
        putStoredText(file, font.first);
        const KXCharWidthTables::FontFacts &facts = font.second;
        for (const std::int32_t fact :
             {facts.descent, facts.height, facts.weight, facts.italic, facts.pixelSize}) {
            putStored(file, fact);
        }
    }
    for (const Word *word : words) {
        putStored(file, static_cast<std::uint32_t>(word->place));
        putStored(file, static_cast<std::uint32_t>(word->size));
        const char *bytes = wordBytes(*word, fileBytes());
        file.insert(file.end(), bytes, bytes + word->size);
        putStored(file, word->width);
    }
    std::memcpy(file.data(), &header, sizeof header);
    header.checksum = widthChecksumAfterField(file.data(), file.size());
    std::memcpy(file.data(), &header, sizeof header);

    if (!KXCacheFile::write(folder(), myFilePath, file.data(), file.size())) {
        return;
    }
}
