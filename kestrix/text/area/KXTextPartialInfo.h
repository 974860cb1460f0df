#ifndef KXTEXTPARTIALINFO_H
#define KXTEXTPARTIALINFO_H

#include "KXTextCursor.h"

struct KXTextLineInfo;

// A line under construction: what the line would be if it ended at cursor.
// It runs ahead of the line and is committed at each break opportunity.
struct KXTextPartialInfo {
    KXTextPartialInfo(const KXTextLineInfo &line, const KXTextCursor &cursor);

    // Makes the line end at cursor with this state; height and descent only
    // grow, since the line keeps what its earlier elements needed.
    void applyTo(KXTextLineInfo &line) const;

    KXTextCursor cursor;
    bool isVisible = false;
    int width = 0;
    int height = 0;
    int descent = 0;
    int spaceCounter = 0;
};

#endif // KXTEXTPARTIALINFO_H
