#ifndef KXTEXTSTYLEREGISTRY_H
#define KXTEXTSTYLEREGISTRY_H

#include <cstdint>
#include <map>

#include "KXBooleanOption.h"

class KXTextStyleDecoration;

// The decorations of the text kinds, read from styles.xml in the
// application's default folder when the registry is made, and two global
// style options. The reading application deletes the registry when it
// closes, so the next book reads styles.xml again.
class KXTextStyleRegistry {
public:
    static KXTextStyleRegistry &instance();
    // Deletes the registry and its decorations; every decorated style made
    // by them must be gone already.
    static void deleteInstance();

    // Null when the kind has no decoration.
    const KXTextStyleDecoration *decoration(std::uint8_t kind) const;
    KXTextStyleDecoration *decoration(std::uint8_t kind);

    KXBooleanOption autoHyphenationOption;
    KXBooleanOption useCustomFontsOption;

private:
    KXTextStyleRegistry();
    ~KXTextStyleRegistry();
    KXTextStyleRegistry(const KXTextStyleRegistry &) = delete;
    KXTextStyleRegistry &operator=(const KXTextStyleRegistry &) = delete;

    // Takes the decoration unless the kind has one already: the first
    // style element of a kind wins. False when it was not taken (and so
    // deleted).
    bool registerDecoration(std::uint8_t kind, KXTextStyleDecoration *decoration);

    std::map<std::uint8_t, KXTextStyleDecoration *> myDecorations;

    static KXTextStyleRegistry *ourInstance;

    friend class KXTextStyleReader;
};

#endif // KXTEXTSTYLEREGISTRY_H
