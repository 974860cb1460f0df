#ifndef KXTEXTLINEINFO_H
#define KXTEXTLINEINFO_H

#include <cstddef>

#include "KXSharedPtr.h"
#include "KXTextCellPool.h"
#include "KXTextCursor.h"
#include "KXTextTreeNodeInfo.h"

class KXTextStyle;

// One laid-out line, shared between the page's line list and the area's
// line cache.
struct KXTextLineInfo {
    // The height of a line that could not be built because it starts past
    // its paragraph's elements: more than any page holds, so it is never
    // shown.
    static constexpr int UnreachableHeight = 10000;

    // From a pool of cells, not the heap.
    static void *operator new(std::size_t size) {
        return KXTextLastingCells<KXTextLineInfo>::allocate(size);
    }
    static void operator delete(void *line, std::size_t size) {
        KXTextLastingCells<KXTextLineInfo>::free(line, size);
    }

    // All three positions at cursor, nothing measured yet.
    KXTextLineInfo(const KXTextCursor &cursor, const KXSharedPtr<KXTextStyle> &style,
                   unsigned char bidiLevel)
        : start(cursor), realStart(cursor), end(cursor), startStyle(style),
          startBidiLevel(bidiLevel) {}

    // Where the line was asked to begin: the line cache's key.
    KXTextCursor start;
    // The first element that belongs to the line: past the leading control
    // and style elements on a paragraph's first line, start otherwise.
    KXTextCursor realStart;
    // Just after the line; the next line starts here.
    KXTextCursor end;
    // Holds a word, an image or an empty-line element.
    bool isVisible = false;
    int leftIndent = 0;
    // The indents the line keeps: inside the area, with room for text
    // between them, whatever its style asked.
    int rightIndent = 0;
    // Left indent included, a trailing space excluded.
    int width = 0;
    // Above the baseline; on a paragraph's first line with its space before.
    int height = 0;
    int descent = 0;
    // The paragraph's space after, on its last line only.
    int vSpaceAfter = 0;
    // Stretchable spaces between words, for justification.
    int spaceCounter = 0;
    // In force at realStart.
    KXSharedPtr<KXTextStyle> startStyle;
    unsigned char startBidiLevel = 0;
    // Only for lines of tree paragraphs.
    KXSharedPtr<KXTextTreeNodeInfo> nodeInfo;
};

// A page of empty lines makes and drops a thousand lines: their count
// blocks come from cells used again too.
template <>
struct KXPointerBlockCells<KXTextLineInfo> : KXTextLastingCells<KXPointerBlock<KXTextLineInfo>> {};

#endif // KXTEXTLINEINFO_H
