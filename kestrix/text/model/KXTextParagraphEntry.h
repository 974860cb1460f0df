#ifndef KXTEXTPARAGRAPHENTRY_H
#define KXTEXTPARAGRAPHENTRY_H

// Base of the decoded forms of entry records (KXTextParagraphIterator::entry).
class KXTextParagraphEntry {
public:
    // The first byte of every record; 0 ends a row instead.
    enum Code {
        TEXT_ENTRY = 1,
        IMAGE_ENTRY = 2,
        CONTROL_ENTRY = 3,
        HYPERLINK_CONTROL_ENTRY = 4,
        STYLE_ENTRY = 5,
        FIXED_HSPACE_ENTRY = 6,
        RESET_BIDI_ENTRY = 7,
    };

    KXTextParagraphEntry() = default;
    KXTextParagraphEntry(const KXTextParagraphEntry &) = default;
    KXTextParagraphEntry &operator=(const KXTextParagraphEntry &) = default;
    virtual ~KXTextParagraphEntry() = default;
};

#endif // KXTEXTPARAGRAPHENTRY_H
