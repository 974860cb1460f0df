#ifndef FORMATSTESTSUPPORT_H
#define FORMATSTESTSUPPORT_H

#include <cstddef>
#include <string>
#include <vector>

#include "FormatBookHooks.h"
#include "KXBookModelHooks.h"

#include "KXSharedPtr.h"

class FormatPlugin;
class KXImage;
class KXInputStream;
class KXTextModel;

// The library's book record as far as the format plug-ins use it.
class BookRecord {
public:
    explicit BookRecord(const std::string &path, const std::string &language = "",
                        const std::string &encoding = "")
        : path(path), language(language), encoding(encoding) {}
    std::string path;
    std::string language;
    std::string encoding;
    int encodingStores = 0;
    std::string title;
    // Display names, white space stripped; empty names are not added.
    std::vector<std::string> authors;
    std::vector<std::string> authorSortKeys;
    std::vector<std::string> tags;
    std::string seriesTitle;
    int seriesIndex = 0;
};

// Starts the engine services the plug-ins need, installs record accessors
// and the registry, clears the reading globals; puts the hooks back after.
class FormatsScope {
public:
    FormatsScope();
    ~FormatsScope();

    // A new file of the given bytes in a fresh temporary folder.
    std::string writeFile(const std::string &name, const std::string &bytes);

private:
    KXBookModelHooks mySavedModelHooks;
    FormatBookHooks mySavedFormatHooks;
    std::string myFolder;
};

// Clears what a book's opening clears: the pass globals and counters.
void resetReadingState();

// The text of every paragraph of the model, text entries joined.
std::vector<std::string> paragraphTexts(const KXTextModel &model);

// The text of the book at path as the plug-in reads it into a new model,
// pass after pass to the end: its paragraphs, each ended by a line feed.
std::string pluginModelText(const FormatPlugin &plugin, const std::string &path,
                            const std::string &encoding);

// The book at path as the plug-in reads it into a new model, pass after
// pass to the end: whether the model says its text was cut, and the bytes
// its text holds.
struct PluginModelSize {
    bool cut = false;
    std::size_t bytes = 0;
};
PluginModelSize pluginModelSize(const FormatPlugin &plugin, const std::string &path,
                                const std::string &encoding);

// The bytes of a single image as it gives them; "" for none.
std::string imageBytes(const KXSharedPtr<KXImage> &image);

// The whole file; "" when it cannot be read.
std::string fileBytes(const std::string &path);

// The words of the text, split at any white space: how a book's text is
// compared with what another tool extracted from it.
std::vector<std::string> words(const std::string &text);

// All the stream gives from where it stands, asked for chunkSize bytes at
// a time, so that a test chooses where the reads cut the records.
std::string readInChunks(KXInputStream &stream, std::size_t chunkSize);

// Five sections, each after three empty lines and a heading, of ten long
// lines: the layout detector takes it as break type 6 with a contents
// table and 4 empty lines before a new section.
std::string sectionedText();

#endif // FORMATSTESTSUPPORT_H
