#ifndef KXTEXTDIRECTION_H
#define KXTEXTDIRECTION_H

class KXTextModel;

// The way a text runs on its pages, from its own letters: right to left
// when most of its first paragraphs (in their first 64 KiB) begin so by
// the bidirectional algorithm, the first strong letter of each deciding,
// whatever language the book's description names. A page is laid out and
// then mirrored whole, so one direction serves the whole text. The
// language decides only while the text holds no letter, or as many
// paragraphs of each direction.
class KXTextDirection {
public:
    // Settles the model's direction the first time its text has a letter.
    static bool isRightToLeft(const KXTextModel &model);

    static const unsigned long ScannedBytes = 65536;
};

#endif // KXTEXTDIRECTION_H
