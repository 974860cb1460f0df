#ifndef SHELLWORD_H
#define SHELLWORD_H

#include <string>

// Text that enters a generated shell line as exactly one word: the whole
// text in single quotes, each single quote in it written as a closing
// quote, an escaped quote and an opening quote. No character of it can
// change what the line does.
class ShellWord {
public:
    static std::string quote(const std::string &text);
};

#endif // SHELLWORD_H
