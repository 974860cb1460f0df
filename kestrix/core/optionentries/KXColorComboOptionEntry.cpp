#include "KXColorComboOptionEntry.h"

#include "KXMultiColorOptionEntry.h"

KXColorComboOptionEntry::KXColorComboOptionEntry(const KXSharedPtr<KXColorOptionsData> &data)
    : myData(data) {}

KXColorComboOptionEntry::~KXColorComboOptionEntry() {
    if (myData->comboEntry == this) {
        myData->comboEntry = nullptr;
    }
}

void KXColorComboOptionEntry::onValueSelected(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= myData->names.size()) {
        return;
    }
    myData->currentName = myData->names[static_cast<std::size_t>(index)];
    // The chooser's view hands back the colour it showed (still stored under
    // the old shown name) and then shows the new current name's colour.
    if (myData->colorEntry != nullptr) {
        myData->colorEntry->resetView();
    }
    myData->shownName = myData->currentName;
}

void KXColorComboOptionEntry::onAccept(const std::string &) {}
