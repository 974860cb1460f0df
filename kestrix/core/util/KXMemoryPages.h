#ifndef KXMEMORYPAGES_H
#define KXMEMORYPAGES_H

// Memory that is about to be written whole (the blocks a book's text model
// fills) is mapped in with one call rather than a fault for every page the
// writing reaches: on the board a fault costs more than writing the page.
class KXMemoryPages {
public:
    // Maps in the whole pages between the two addresses, writable, as
    // writing them would; the pages only partly inside are left to fault.
    // Where the system cannot, nothing happens and the pages fault in as
    // they are written.
    static void populate(const void *from, const void *to);
};

#endif // KXMEMORYPAGES_H
