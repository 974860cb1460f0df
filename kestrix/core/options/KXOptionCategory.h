#ifndef KXOPTIONCATEGORY_H
#define KXOPTIONCATEGORY_H

#include <string>

// The categories under which options are stored; each stored category has a
// file of its own in the user's directory, named after it. Options keep a
// reference to one of these strings.
class KXOptionCategory {
public:
    // Never stored: setting an option of it changes only the option itself.
    static const std::string None;
    static const std::string Ui;
    static const std::string Options;
    static const std::string State;
    static const std::string System;
    static const std::string Network;

    // Makes an application's own category known (the reading application
    // has "books" and "search") and returns the string to keep. Only plain
    // file-name words (letters, digits, "_" and "-") are taken; for any
    // other text None is returned. Meant for program start.
    static const std::string &registerCategory(const std::string &category);

    // Whether the text is None, one of the categories above or a registered
    // one. A category read from the user's files is used only when it is.
    static bool isKnown(const std::string &category);

    // Whether "<category>.xml" names a file right in the user's directory:
    // not empty, not "." or "..", and without folder or archive delimiters
    // or control characters.
    static bool isSafeFileName(const std::string &category);

private:
    KXOptionCategory() = delete;
};

#endif // KXOPTIONCATEGORY_H
