/*
 * Reads through the installed pointers at each call, so a change in the globals they point to
 * shows at once, without installing the hooks again.
 */
#include "KXTextStyleHooks.h"

KXTextStyleHooks &KXTextStyleHooks::installed() {
    static KXTextStyleHooks hooks;
    return hooks;
}

bool KXTextStyleHooks::isHtmlFamilyBook() {
    const unsigned char *flag = installed().htmlFamilyBookFlag;
    return flag != nullptr && *flag == 1;
}

int KXTextStyleHooks::bookLineSpacingPercent() {
    const int *percent = installed().bookLineSpacing;
    return percent != nullptr ? *percent : 100;
}

double KXTextStyleHooks::contentsLineSpace() {
    return isHtmlFamilyBook() ? 2.1 : 2.0;
}
