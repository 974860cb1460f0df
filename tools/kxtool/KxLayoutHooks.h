#ifndef KXLAYOUTHOOKS_H
#define KXLAYOUTHOOKS_H

#include <string>

class BookModel;

// Installs what the engine's layout and page count read of the open book
// through the device's layout installer, and notes the book at path as the
// reading window does when it opens it (its kind, its row size). pages and
// read call it before they lay the book out, so that a CHM book is counted
// topic by topic and headings keep the book's line spacing, as on the
// device.
void kxInstallLayoutHooks(const std::string &path);

// Makes a book model the one the command lays out for as long as it lives:
// a CHM book's count starts its topics from its contents entries, as the
// device's count starts from the reading application's open book. Without
// one the count finds no contents (a command's model goes with it: a later
// command of a batch finds no contents of it).
class KxLayoutModelScope {
public:
    explicit KxLayoutModelScope(const BookModel *model);
    ~KxLayoutModelScope();
    KxLayoutModelScope(const KxLayoutModelScope &) = delete;
    KxLayoutModelScope &operator=(const KxLayoutModelScope &) = delete;
};

#endif // KXLAYOUTHOOKS_H
