#ifndef KXTEXTTEXPATTERNLESS_H
#define KXTEXTTEXPATTERNLESS_H

class KXTextTeXPattern;

// Orders patterns by their symbols as unsigned codes, the first difference
// deciding; a pattern that is a prefix of another comes first.
struct KXTextTeXPatternLess {
    bool operator()(const KXTextTeXPattern *first, const KXTextTeXPattern *second) const;
};

#endif // KXTEXTTEXPATTERNLESS_H
