#include "KXWordMarkGlobals.h"

int WordMarkX = 0;
int WordMarkY = 0;
KXTextCursor &WordMarkCursor = *new KXTextCursor();
QTextCodec *Utf8TextCodec = nullptr;
