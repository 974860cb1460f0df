#include "KXColorEntryPair.h"

#include "KXColorComboOptionEntry.h"
#include "KXColorOption.h"
#include "KXMultiColorOptionEntry.h"

KXColorEntryPair::KXColorEntryPair() : myData(new KXColorOptionsData()) {
    myComboEntry = new KXColorComboOptionEntry(myData);
    myColorEntry = new KXMultiColorOptionEntry(myData);
    myData->comboEntry = myComboEntry;
    myData->colorEntry = myColorEntry;
}

KXColorEntryPair::~KXColorEntryPair() = default;

void KXColorEntryPair::addColor(const std::string &name, KXColorOption &option) {
    myData->names.push_back(name);
    myData->colors[name] = option.value();
    myData->options[name] = &option;
}

void KXColorEntryPair::setInitialColorName(const std::string &name) {
    myData->currentName = name;
    myData->shownName = name;
}
