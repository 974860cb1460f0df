#include "KXBoolean3OptionEntry.h"

void KXBoolean3OptionEntry::onStateChanged(int) {}
