#ifndef KXFILES_H
#define KXFILES_H

// Starts only what the file commands (cat, ls, conv) use: the engine's
// folders, its file-system manager and its encodings. The whole engine
// start-up (kxStartEngine) does the same among much else.
void kxStartFiles();

// Starts what dump uses besides: the engine's locale reader and options
// store, the reading application's folder (its refusal messages) and the
// format plug-ins, as kxStartEngine sets them, without the toolkit's file,
// image and font services, which reading a book's text never calls.
void kxStartReading();

#endif // KXFILES_H
