/*
 * Links a style to the one it refines, so that answers can be passed down a chain of bases.
 */
#ifndef KXTEXTDECORATEDSTYLE_H
#define KXTEXTDECORATEDSTYLE_H

#include "KXSharedPtr.h"
#include "KXTextStyle.h"

// A style that refines another one, its base.
class KXTextDecoratedStyle : public KXTextStyle {
public:
    bool isDecorated() const override { return true; }
    KXSharedPtr<KXTextStyle> base() const { return myBase; }

protected:
    explicit KXTextDecoratedStyle(const KXSharedPtr<KXTextStyle> &base) : myBase(base) {}
    // Dereferenced unchecked: the constructor must be given a non-null base.
    const KXTextStyle &baseStyle() const { return *myBase; }

private:
    // Shared ownership keeps the base alive as long as this style.
    const KXSharedPtr<KXTextStyle> myBase;
};

#endif // KXTEXTDECORATEDSTYLE_H
