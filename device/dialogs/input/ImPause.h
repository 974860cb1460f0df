#ifndef IMPAUSE_H
#define IMPAUSE_H

// The input method's short pauses (after a mode change, before the
// associations of a chosen character): they give the e-paper time to show
// the step before the next one. They block the GUI thread.
void imPause(int ms);

// Replaces how the pauses wait (tests pass a function that returns at once);
// null restores the real wait.
void setImPauseFunction(void (*pause)(int ms));

#endif // IMPAUSE_H
