#ifndef KXTEXTPARAGRAPH_H
#define KXTEXTPARAGRAPH_H

#include <cstdint>

// One paragraph of a text model: a run of entry records inside the model's
// rows. It owns no bytes; the model writes its records and keeps the rows.
class KXTextParagraph {
public:
    // The paragraph kinds, shared by the book reader and the paragraph
    // cursors.
    enum Kind {
        TEXT_PARAGRAPH = 0,
        TREE_PARAGRAPH = 1,
        EMPTY_LINE_PARAGRAPH = 2,
        BEFORE_SKIP_PARAGRAPH = 3,
        AFTER_SKIP_PARAGRAPH = 4,
        END_OF_SECTION_PARAGRAPH = 5,
        END_OF_TEXT_PARAGRAPH = 6,
    };

    KXTextParagraph() = default;
    KXTextParagraph(const KXTextParagraph &) = delete;
    KXTextParagraph &operator=(const KXTextParagraph &) = delete;
    virtual ~KXTextParagraph();

    virtual int kind() const;

    // Meaningless while entryCount() is 0.
    const unsigned char *firstEntry() const { return myFirstEntry; }
    std::uint32_t entryCount() const { return myEntryCount; }

    // The bytes of the paragraph's text records, summed.
    std::uint32_t textLength() const;

private:
    friend class KXTextModel;

    unsigned char *myFirstEntry = nullptr;
    std::uint32_t myEntryCount = 0;
    // Stands at many places of its model's text (see KXTextModel).
    bool myShared = false;
    // The bytes it takes in its model's paragraph pool; 0 when it was
    // allocated by itself.
    std::uint8_t myPoolSize = 0;
};

#endif // KXTEXTPARAGRAPH_H
