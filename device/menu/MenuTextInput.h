#ifndef MENUTEXTINPUT_H
#define MENUTEXTINPUT_H

#include <QString>

// The typed values of the menu's text entries.

// A typed page number: base 10, blanks around it and a sign allowed; any
// other text counts as 0.
int parseMenuPageNumber(const QString &text);

// Byte form of typed text: its UTF-8 bytes, one character each, up to the
// first zero byte.
QString menuByteForm(const QString &text);
// Display text of a name in byte form.
QString menuDisplayText(const QString &byteForm);

// A typed folder name that may be made inside the current folder: not
// empty, no "/" and no NUL, neither "." nor "..".
bool isMenuFolderName(const QString &byteForm);

#endif // MENUTEXTINPUT_H
