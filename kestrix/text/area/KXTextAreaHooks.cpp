/*
 * Builds the shared hooks on first call and asks linkFocus only when it is set.
 */
#include "KXTextAreaHooks.h"

KXTextAreaHooks &KXTextAreaHooks::installed() {
    static KXTextAreaHooks hooks;
    return hooks;
}

KXLinkFocus *KXTextAreaHooks::linkFocusNow() {
    const KXTextAreaHooks &hooks = installed();
    return hooks.linkFocus != nullptr ? hooks.linkFocus() : nullptr;
}
