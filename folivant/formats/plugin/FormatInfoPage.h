#ifndef FORMATINFOPAGE_H
#define FORMATINFOPAGE_H

// A format's own page of the book-information dialog. The page adds its
// entries to a tab of the dialog when it is made; its owner (the dialog's
// caller) keeps it as long as the dialog, because the entries refer to it.
class FormatInfoPage {
public:
    FormatInfoPage() = default;
    FormatInfoPage(const FormatInfoPage &) = delete;
    FormatInfoPage &operator=(const FormatInfoPage &) = delete;
    virtual ~FormatInfoPage() = default;
};

#endif // FORMATINFOPAGE_H
