#include "KXMultiColorOptionEntry.h"

#include "KXColorOption.h"

KXMultiColorOptionEntry::KXMultiColorOptionEntry(const KXSharedPtr<KXColorOptionsData> &data)
    : myData(data) {}

KXMultiColorOptionEntry::~KXMultiColorOptionEntry() {
    if (myData->colorEntry == this) {
        myData->colorEntry = nullptr;
    }
}

KXColor KXMultiColorOptionEntry::initialColor() const {
    const auto it = myData->options.find(myData->currentName);
    return it != myData->options.end() && it->second != nullptr ? it->second->value() : KXColor();
}

KXColor KXMultiColorOptionEntry::color() const {
    const auto it = myData->colors.find(myData->currentName);
    return it != myData->colors.end() ? it->second : KXColor();
}

void KXMultiColorOptionEntry::onAccept(KXColor color) {
    onReset(color);
    for (const std::string &name : myData->names) {
        KXColorOption *option = myData->options[name];
        if (option != nullptr) {
            option->setValue(myData->colors[name]);
        }
    }
}

void KXMultiColorOptionEntry::onReset(KXColor color) {
    myData->colors[myData->shownName] = color;
}
