/*
 * Holds the one hook table, empty until its entries are assigned.
 */
#include "BookTextViewHooks.h"

BookTextViewHooks &BookTextViewHooks::installed() {
    static BookTextViewHooks hooks;
    return hooks;
}
