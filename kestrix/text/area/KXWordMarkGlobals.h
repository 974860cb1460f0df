#ifndef KXWORDMARKGLOBALS_H
#define KXWORDMARKGLOBALS_H

#include "KXTextCursor.h"

class QTextCodec;

// The device dictionary's word mark: one for the whole program, shared by
// every view, so that the reading window can find the marked word again
// after a look-up. The selection model's word-mark operations keep them.

// View column of the last probe of a scan (the point that hit the marked
// word, or the last one tried).
extern int WordMarkX;
// View row of the mark; the reading window places its look-up pop-up by it.
extern int WordMarkY;
// The marked word: its paragraph, element and character 0. Null until the
// first mark; a mark of another model than the area's is never read. The
// position itself is never destroyed: at exit it would give its paragraph's
// elements back to an element pool that may already be gone.
extern KXTextCursor &WordMarkCursor;

// The toolkit's codec for "utf-8", looked up by name during the device
// start-up before any book is opened. Null until then; the word marks then
// look it up themselves.
extern QTextCodec *Utf8TextCodec;

#endif // KXWORDMARKGLOBALS_H
