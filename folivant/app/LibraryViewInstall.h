#ifndef LIBRARYVIEWINSTALL_H
#define LIBRARYVIEWINSTALL_H

// Connects the library trees and book dialogs to the reading application:
// its window refresh, the book being read, the reading view's colours, its
// modes, opening a book and making the record of a file. Every hook asks
// for the application when it runs, so this may be called once at start-up
// before the reading window has made the application; while there is none
// the hooks answer as if nothing were open.
void installLibraryViewHooks();

#endif // LIBRARYVIEWINSTALL_H
