/*
 * Recognises checked streams at run time by dynamic_cast, so code holding a plain KXInputStream
 * can ask for errors or spare check values; the default setter ignores the request.
 */
#include "KXCheckedInputStream.h"

bool KXCheckedInputStream::streamHasErrors(const KXInputStream &stream) {
    const KXCheckedInputStream *checked = dynamic_cast<const KXCheckedInputStream *>(&stream);
    return checked != nullptr && checked->hasErrors();
}

void KXCheckedInputStream::setCheckValuesWanted(bool) {}

void KXCheckedInputStream::spareCheckValues(KXInputStream &stream) {
    KXCheckedInputStream *checked = dynamic_cast<KXCheckedInputStream *>(&stream);
    if (checked != nullptr) {
        checked->setCheckValuesWanted(false);
    }
}
