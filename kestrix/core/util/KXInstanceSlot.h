#ifndef KXINSTANCESLOT_H
#define KXINSTANCESLOT_H

// The install and delete rules shared by the engine's one-per-run managers,
// each keeping its instance in a static pointer of its own.
namespace KXInstanceSlot {

// Takes ownership of the instance. The first one installed stays: a later
// one is deleted (unless it is the installed one itself) and false returned.
template <class T> bool install(T *&slot, T *instance) {
    if (slot != nullptr) {
        if (instance != slot) {
            delete instance;
        }
        return false;
    }
    slot = instance;
    return instance != nullptr;
}

// Empties the slot before deleting, so that the dying instance's destructor
// finds no instance installed.
template <class T> void remove(T *&slot) {
    T *dying = slot;
    slot = nullptr;
    delete dying;
}

} // namespace KXInstanceSlot

#endif // KXINSTANCESLOT_H
