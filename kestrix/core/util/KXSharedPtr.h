#ifndef KXSHAREDPTR_H
#define KXSHAREDPTR_H

#include <cstddef>
#include <utility>

// The engine's reference-counted pointer. Every pointer refers to a count
// block holding a strong count, a weak count and the object; the engine runs
// on one thread, so the counts are plain integers. The object dies when the
// strong count reaches zero, the block when both counts do.

template <class T> class KXWeakPtr;

class KXPointerCounts {
public:
    virtual ~KXPointerCounts() = default;
    virtual void destroyObject() = 0;

    unsigned strong = 1;
    unsigned weak = 0;
};

// Where the count blocks of pointers to T are made: the heap, unless T's
// header specialises it for objects made and dropped by the thousand, so
// that every place that makes such a pointer sees it.
template <class T> struct KXPointerBlockCells {
    static void *allocate(std::size_t size) { return ::operator new(size); }
    static void free(void *block, std::size_t) { ::operator delete(block); }
};

template <class T> class KXPointerBlock : public KXPointerCounts {
public:
    static void *operator new(std::size_t size) { return KXPointerBlockCells<T>::allocate(size); }
    static void operator delete(void *block, std::size_t size) {
        KXPointerBlockCells<T>::free(block, size);
    }

    explicit KXPointerBlock(T *object) : object(object) {}
    void destroyObject() override {
        T *dying = object;
        object = nullptr;
        delete dying;
    }

    T *object;
};

template <class T> class KXSharedPtr {
public:
    KXSharedPtr() = default;
    explicit KXSharedPtr(T *object) {
        if (object != nullptr) {
            myCounts = new KXPointerBlock<T>(object);
            myObject = object;
        }
    }
    KXSharedPtr(std::nullptr_t) {}
    KXSharedPtr(const KXSharedPtr &other) : myCounts(other.myCounts), myObject(other.myObject) {
        acquire();
    }
    KXSharedPtr(KXSharedPtr &&other) noexcept : myCounts(other.myCounts), myObject(other.myObject) {
        other.myCounts = nullptr;
        other.myObject = nullptr;
    }
    // Upcasts share the count block.
    template <class U>
    KXSharedPtr(const KXSharedPtr<U> &other) : myCounts(other.myCounts), myObject(other.myObject) {
        acquire();
    }
    ~KXSharedPtr() { release(); }

    KXSharedPtr &operator=(const KXSharedPtr &other) {
        KXSharedPtr copy(other);
        swap(copy);
        return *this;
    }
    KXSharedPtr &operator=(KXSharedPtr &&other) noexcept {
        KXSharedPtr moved(std::move(other));
        swap(moved);
        return *this;
    }
    KXSharedPtr &operator=(T *object) {
        KXSharedPtr fresh(object);
        swap(fresh);
        return *this;
    }
    template <class U> KXSharedPtr &operator=(const KXSharedPtr<U> &other) {
        KXSharedPtr copy(other);
        swap(copy);
        return *this;
    }

    void reset() { release(); }

    T *get() const { return myObject; }
    T *operator->() const { return myObject; }
    T &operator*() const { return *myObject; }
    bool isNull() const { return myObject == nullptr; }
    explicit operator bool() const { return myObject != nullptr; }

    // Shared owners of the same object, counting this one.
    unsigned useCount() const { return myCounts == nullptr ? 0 : myCounts->strong; }

    template <class U> bool operator==(const KXSharedPtr<U> &other) const {
        return myObject == other.get();
    }
    template <class U> bool operator!=(const KXSharedPtr<U> &other) const {
        return myObject != other.get();
    }
    bool operator==(std::nullptr_t) const { return myObject == nullptr; }
    bool operator!=(std::nullptr_t) const { return myObject != nullptr; }
    bool operator<(const KXSharedPtr &other) const { return myObject < other.myObject; }

    void swap(KXSharedPtr &other) noexcept {
        std::swap(myCounts, other.myCounts);
        std::swap(myObject, other.myObject);
    }

    // A downcast that shares ownership; empty when the object is of another
    // type.
    template <class U> KXSharedPtr<U> dynamicCast() const {
        U *cast = dynamic_cast<U *>(myObject);
        return cast == nullptr ? KXSharedPtr<U>() : KXSharedPtr<U>(myCounts, cast);
    }
    // A downcast that the caller knows to hold.
    template <class U> KXSharedPtr<U> staticCast() const {
        return myObject == nullptr ? KXSharedPtr<U>()
                                   : KXSharedPtr<U>(myCounts, static_cast<U *>(myObject));
    }

private:
    KXSharedPtr(KXPointerCounts *counts, T *object) : myCounts(counts), myObject(object) {
        acquire();
    }

    void acquire() {
        if (myCounts != nullptr) {
            ++myCounts->strong;
        }
    }
    void release() {
        KXPointerCounts *counts = myCounts;
        myCounts = nullptr;
        myObject = nullptr;
        if (counts == nullptr) {
            return;
        }
        if (--counts->strong == 0) {
            // Keep the block alive while the object's destructor may drop
            // weak pointers to itself.
            ++counts->weak;
            counts->destroyObject();
            if (--counts->weak == 0) {
                delete counts;
            }
        }
    }

    KXPointerCounts *myCounts = nullptr;
    T *myObject = nullptr;

    template <class U> friend class KXSharedPtr;
    template <class U> friend class KXWeakPtr;
};

template <class T> class KXWeakPtr {
public:
    KXWeakPtr() = default;
    KXWeakPtr(const KXSharedPtr<T> &shared) : myCounts(shared.myCounts), myObject(shared.myObject) {
        acquire();
    }
    KXWeakPtr(const KXWeakPtr &other) : myCounts(other.myCounts), myObject(other.myObject) {
        acquire();
    }
    ~KXWeakPtr() { release(); }

    KXWeakPtr &operator=(const KXWeakPtr &other) {
        KXWeakPtr copy(other);
        std::swap(myCounts, copy.myCounts);
        std::swap(myObject, copy.myObject);
        return *this;
    }
    KXWeakPtr &operator=(const KXSharedPtr<T> &shared) {
        KXWeakPtr copy(shared);
        std::swap(myCounts, copy.myCounts);
        std::swap(myObject, copy.myObject);
        return *this;
    }

    bool expired() const { return myCounts == nullptr || myCounts->strong == 0; }

    // A shared pointer to the object while it lives, else an empty one.
    KXSharedPtr<T> lock() const {
        if (expired()) {
            return KXSharedPtr<T>();
        }
        return KXSharedPtr<T>(myCounts, myObject);
    }

private:
    void acquire() {
        if (myCounts != nullptr) {
            ++myCounts->weak;
        }
    }
    void release() {
        KXPointerCounts *counts = myCounts;
        myCounts = nullptr;
        myObject = nullptr;
        if (counts != nullptr && --counts->weak == 0 && counts->strong == 0) {
            delete counts;
        }
    }

    KXPointerCounts *myCounts = nullptr;
    T *myObject = nullptr;
};

#endif // KXSHAREDPTR_H
