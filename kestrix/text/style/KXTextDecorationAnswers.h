#ifndef KXTEXTDECORATIONANSWERS_H
#define KXTEXTDECORATIONANSWERS_H

#include <cstdint>
#include <string>

class KXTextStyle;
class KXTextStyleDecoration;

// The answers that partial and full decorated styles give alike: from the
// decoration's options where it sets a value, else from the base.
class KXTextDecorationAnswers {
public:
    static const std::string &fontFamily(const KXTextStyleDecoration &deco,
                                         const KXTextStyle &base);
    static int fontSize(const KXTextStyleDecoration &deco, const KXTextStyle &base);
    static bool bold(const KXTextStyleDecoration &deco, const KXTextStyle &base);
    static bool italic(const KXTextStyleDecoration &deco, const KXTextStyle &base);
    static const std::string &colorName(const KXTextStyleDecoration &deco, const KXTextStyle &base);
    static int verticalShift(const KXTextStyleDecoration &deco, const KXTextStyle &base);
    static bool allowHyphenations(const KXTextStyleDecoration &deco, const KXTextStyle &base);

    // 2 asks the base; 1 is true; anything else false.
    static bool threeState(int value, bool baseValue) {
        return value == 2 ? baseValue : value == 1;
    }
    // 16-bit style lengths add modulo 16 bits.
    static std::int16_t add16(int a, int b) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(a + b));
    }

private:
    KXTextDecorationAnswers() = delete;
};

#endif // KXTEXTDECORATIONANSWERS_H
