#ifndef KXLAYOUTHOOKS_H
#define KXLAYOUTHOOKS_H

#include <string>

// Installs what the engine's layout and page count read of the open book
// through the device's reading window installer, and notes the book at path
// as the window does when it opens it (its kind, its row size). pages and
// read call it before they lay the book out, so that a CHM book is counted
// topic by topic and headings keep the book's line spacing, as on the
// device.
void kxInstallLayoutHooks(const std::string &path);

#endif // KXLAYOUTHOOKS_H
