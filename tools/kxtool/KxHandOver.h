#ifndef KXHANDOVER_H
#define KXHANDOVER_H

// Runs the program named program from this program's own folder in this
// process, with the same arguments; returns (1, after one line on standard
// error) only when it cannot be started.
int kxHandOver(const char *program, char **argv);

#endif // KXHANDOVER_H
