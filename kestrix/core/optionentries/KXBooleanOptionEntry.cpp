#include "KXBooleanOptionEntry.h"

void KXBooleanOptionEntry::onStateChanged(bool) {}
