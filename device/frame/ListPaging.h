#ifndef LISTPAGING_H
#define LISTPAGING_H

// The list screens' page keys go round: on from the last page to the
// first, back from the first to the last.
inline int nextListPage(int page, int pageCount) {
    return page < pageCount ? page + 1 : 1;
}

inline int previousListPage(int page, int pageCount) {
    return page > 1 ? page - 1 : pageCount;
}

#endif // LISTPAGING_H
