#include "ShellWord.h"

std::string ShellWord::quote(const std::string &text) {
    std::string word = "'";
    for (char c : text) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    return word + "'";
}
