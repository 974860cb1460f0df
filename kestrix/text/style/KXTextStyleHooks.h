#ifndef KXTEXTSTYLEHOOKS_H
#define KXTEXTSTYLEHOOKS_H

// What the text styles read of the device's reading window: whether the
// open book is of the HTML family and the line spacing of its reading
// settings. The engine cannot name the reading window, so it installs
// pointers to its globals here when it starts; a field left empty answers
// the neutral value its comment gives. The reading application's mode comes
// from KXViewHooks::applicationMode.
struct KXTextStyleHooks {
    // HtmlFamilyBookFlag: 1 for an HTML or CHM book. Empty: 0.
    const unsigned char *htmlFamilyBookFlag = nullptr;
    // BookLineSpacing: the open book's line spacing in percent. Empty: 100.
    const int *bookLineSpacing = nullptr;

    // The one set of hooks of the program.
    static KXTextStyleHooks &installed();

    // The helpers below read the installed hooks with their neutral values.
    static bool isHtmlFamilyBook();
    static int bookLineSpacingPercent();
    // The line space of the contents view: 2.1 for an HTML-family book,
    // else 2.0.
    static double contentsLineSpace();
};

#endif // KXTEXTSTYLEHOOKS_H
