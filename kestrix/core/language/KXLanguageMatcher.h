/*
 * Pairs a candidate answer with its shared language description; the virtual destructor lets a
 * derived matcher be deleted through a pointer to this class.
 */
#ifndef KXLANGUAGEMATCHER_H
#define KXLANGUAGEMATCHER_H

#include "DetectedLanguage.h"
#include "KXSharedPtr.h"

// One possible answer of the detector.
class KXLanguageMatcher {
public:
    explicit KXLanguageMatcher(const KXSharedPtr<DetectedLanguage> &info) : myInfo(info) {}
    virtual ~KXLanguageMatcher() { myInfo.reset(); }

    KXSharedPtr<DetectedLanguage> info() const { return myInfo; }

private:
    KXSharedPtr<DetectedLanguage> myInfo;
};

#endif // KXLANGUAGEMATCHER_H
