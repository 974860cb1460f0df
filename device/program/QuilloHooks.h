#ifndef QUILLOHOOKS_H
#define QUILLOHOOKS_H

// What the lower layers ask of the program: the records' failed writes, the
// library's record access, the serial number, the books database's schema
// and the reading window's part of the engine's hooks. Once, after the
// application is made and before the screens are installed.
void quilloInstallHooks();

#endif // QUILLOHOOKS_H
