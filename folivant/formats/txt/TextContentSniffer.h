#ifndef TEXTCONTENTSNIFFER_H
#define TEXTCONTENTSNIFFER_H

class KXInputStream;

// Tells whether a decoded "plain" text is in fact HTML or a PPL document.
// Each test opens the stream and closes it again.
class TextContentSniffer {
public:
    bool looksLikeHtml(KXInputStream &stream) const;
    bool looksLikePpl(KXInputStream &stream) const;
};

#endif // TEXTCONTENTSNIFFER_H
