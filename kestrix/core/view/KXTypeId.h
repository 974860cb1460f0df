#ifndef KXTYPEID_H
#define KXTYPEID_H

// The engine's own run-time type id. Every id is a static object made with
// the id of its base class; the identity of the objects is what counts, so
// two ids are the same type only when they are the same object.
class KXTypeId {
public:
    explicit KXTypeId(const KXTypeId *parent) : parent(parent) {}
    KXTypeId(const KXTypeId &) = delete;
    KXTypeId &operator=(const KXTypeId &) = delete;

    // True for this id itself and for every id it descends from.
    bool isSubtypeOf(const KXTypeId &type) const;

    const KXTypeId *const parent;
};

#endif // KXTYPEID_H
