#ifndef CHMTEXTSTREAM_H
#define CHMTEXTSTREAM_H

#include <string>
#include <vector>

#include "KXSharedPtr.h"
#include "MergedStream.h"

class CHMDirectory;

// The text of a CHM book's start and contents pages, markup removed, as
// one stream: what encoding and language detection look at. It may end
// after a given number of bytes: no page is decoded or read past them.
class CHMTextStream : public MergedStream {
public:
    static constexpr std::size_t PageLimit = 50000;

    CHMTextStream(const CHMDirectory &directory, KXSharedPtr<KXInputStream> base,
                  std::size_t limit = static_cast<std::size_t>(-1));
    ~CHMTextStream() override;

protected:
    KXSharedPtr<KXInputStream> nextStream() override;
    void resetStreams() override;

private:
    const CHMDirectory &myDirectory;
    KXSharedPtr<KXInputStream> myBase;
    std::vector<std::string> myPageNames;
    bool myListed = false;
    std::size_t myIndex = 0;
};

#endif // CHMTEXTSTREAM_H
