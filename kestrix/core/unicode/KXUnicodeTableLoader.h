#ifndef KXUNICODETABLELOADER_H
#define KXUNICODETABLELOADER_H

// Fills the character table from "unicode.xml.gz" in the framework folder,
// on the first case mapping (from the engine's compiled copy when the file
// is the shipped one). A file that is missing or holds no character
// is not looked for again at every case mapping: the load is tried once for
// each framework folder.
void loadUnicodeTable();

// Empties the character table and forgets every load tried (tests).
void forgetUnicodeTable();

#endif // KXUNICODETABLELOADER_H
