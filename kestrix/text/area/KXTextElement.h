#ifndef KXTEXTELEMENT_H
#define KXTEXTELEMENT_H

// One layout element of a paragraph. Paragraph cursors hold a vector of
// them; lines, metrics, painting, selection and word marks walk that vector
// by index. The kinds are fixed for the whole engine.
class KXTextElement {
public:
    enum Kind {
        WORD_ELEMENT = 0,
        IMAGE_ELEMENT = 1,
        CONTROL_ELEMENT = 2,
        STYLE_ELEMENT = 3,
        INDENT_ELEMENT = 4, // never made; kept so that the numbers stay stable
        HSPACE_ELEMENT = 5,
        NB_HSPACE_ELEMENT = 6,
        FIXED_HSPACE_ELEMENT = 7,
        BEFORE_PARAGRAPH_ELEMENT = 8,
        AFTER_PARAGRAPH_ELEMENT = 9,
        EMPTY_LINE_ELEMENT = 10,
        START_REVERSED_SEQUENCE_ELEMENT = 11,
        END_REVERSED_SEQUENCE_ELEMENT = 12,
    };

    KXTextElement() = default;
    KXTextElement(const KXTextElement &) = delete;
    KXTextElement &operator=(const KXTextElement &) = delete;
    virtual ~KXTextElement() = default;

    virtual int kind() const = 0;
};

#endif // KXTEXTELEMENT_H
