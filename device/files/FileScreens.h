#ifndef FILESCREENS_H
#define FILESCREENS_H

// Puts the file explorer's screens in the frame's openers: the storage
// choice for status 4 and the file browser (on the storage last chosen) for
// status 5; and, unless one is installed already, opens the browser's
// books in the reading window. The program calls it once at start-up.
void installFileScreens();

#endif // FILESCREENS_H
