#include "KXCheckedInputStream.h"

bool KXCheckedInputStream::streamHasErrors(const KXInputStream &stream) {
    const KXCheckedInputStream *checked = dynamic_cast<const KXCheckedInputStream *>(&stream);
    return checked != nullptr && checked->hasErrors();
}
