#ifndef HEXDIGIT_H
#define HEXDIGIT_H

// The value of a hexadecimal digit, either case; -1 for any other
// character, so that a reader can tell where the digits end.
int hexDigitValue(char c);

#endif // HEXDIGIT_H
