/*
 * Starts a trial line from the line's width, height and descent, and writes the trial back at a
 * break. Visibility and the space count start afresh, and applyTo() overwrites the line's.
 */
#include "KXTextPartialInfo.h"

#include <algorithm>

#include "KXTextLineInfo.h"

KXTextPartialInfo::KXTextPartialInfo(const KXTextLineInfo &line, const KXTextCursor &cursor)
    : cursor(cursor), width(line.width), height(line.height), descent(line.descent) {}

void KXTextPartialInfo::applyTo(KXTextLineInfo &line) const {
    line.end = cursor;
    line.isVisible = isVisible;
    line.width = width;
    line.height = std::max(line.height, height);
    line.descent = std::max(line.descent, descent);
    line.spaceCounter = spaceCounter;
}
