#include "KXColorOptionEntry.h"

void KXColorOptionEntry::onReset(KXColor) {}
