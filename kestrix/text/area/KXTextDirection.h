#ifndef KXTEXTDIRECTION_H
#define KXTEXTDIRECTION_H

class KXTextModel;

// The way a text runs, from its own letters. The text as a whole runs
// right to left when most of its first paragraphs (in their first 64 KiB)
// begin so by the bidirectional algorithm, the first strong letter of each
// deciding, whatever language the book's description names: that way the
// page is mirrored, with the strip under it. The language decides only
// while the text holds no letter, or as many paragraphs of each direction.
// Each paragraph of text then runs the way its own first strong letter
// says; one without a strong letter runs as the one before it, the first
// as the text.
class KXTextDirection {
public:
    // Settles the model's direction the first time its text has a letter.
    static bool isRightToLeft(const KXTextModel &model);
    // Found once for each run of paragraphs without a letter of their own
    // (the model keeps the last such run), so that paging through a table
    // of figures reads each paragraph once.
    static bool isParagraphRightToLeft(const KXTextModel &model, int index);

    static const unsigned long ScannedBytes = 65536;
};

#endif // KXTEXTDIRECTION_H
