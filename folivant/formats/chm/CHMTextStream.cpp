/*
 * Lists the names of a book's start and contents pages once, then hands them out one by one as
 * streams without markup. resetStreams() has to run before nextStream(), since it fills the list
 * and rewinds the index; a null pointer ends the sequence.
 */
#include "CHMTextStream.h"

#include <algorithm>

#include "CHMDirectory.h"
#include "CHMReferenceQueue.h"
#include "HHCReader.h"
#include "HtmlReaderStream.h"

CHMTextStream::CHMTextStream(const CHMDirectory &directory, KXSharedPtr<KXInputStream> base,
                             std::size_t limit)
    : MergedStream(limit), myDirectory(directory), myBase(base) {}

CHMTextStream::~CHMTextStream() = default;

void CHMTextStream::resetStreams() {
    myIndex = 0;
    if (myListed) {
        return;
    }
    // Set before the lookup, so a book without start files is not searched again on the next
    // reset.
    myListed = true;
    const CHMStartFiles start = myDirectory.findStartFiles(myBase);
    if (start.isEmpty()) {
        return;
    }
    CHMReferenceQueue queue;
    queue.add(start.startPage, false);
    queue.add(start.secondPage, false);
    KXSharedPtr<KXInputStream> contents = myDirectory.openMember(myBase, start.contentsFile);
    if (!contents.isNull() && contents->open()) {
        queue.setBaseFromPath(start.contentsFile);
        HHCReader collector(queue, nullptr, "US-ASCII");
        collector.readDocument(*contents);
    }
    while (queue.hasPending()) {
        myPageNames.push_back(queue.takeNext());
    }
}

KXSharedPtr<KXInputStream> CHMTextStream::nextStream() {
    while (myIndex < myPageNames.size()) {
        // The index moves on even if the member is missing, so such a page is skipped rather than
        // ending the stream.
        KXSharedPtr<KXInputStream> page = myDirectory.openMember(myBase, myPageNames[myIndex++]);
        if (!page.isNull()) {
            // A page's text is the same up to any length it is cut at.
            return KXSharedPtr<KXInputStream>(
                new HtmlReaderStream(page, std::min(PageLimit, room())));
        }
    }
    return KXSharedPtr<KXInputStream>();
}
