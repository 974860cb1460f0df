#ifndef KXFILES_H
#define KXFILES_H

// Starts only what the file commands (cat, ls, conv) use: the engine's
// folders, its file-system manager and its encodings. The whole engine
// start-up (kxStartEngine) does the same among much else.
void kxStartFiles();

#endif // KXFILES_H
