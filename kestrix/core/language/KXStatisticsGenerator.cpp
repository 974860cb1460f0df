#include "KXStatisticsGenerator.h"

#include <cstring>

#include "KXFile.h"
#include "KXInputStream.h"

KXStatisticsGenerator::KXStatisticsGenerator(const std::string &breakSymbols)
    : myBreakSymbolsTable(new unsigned char[256]) {
    std::memset(myBreakSymbolsTable, 0, 256);
    for (const char symbol : breakSymbols) {
        myBreakSymbolsTable[static_cast<unsigned char>(symbol)] = 1;
    }
}

KXStatisticsGenerator::~KXStatisticsGenerator() {
    delete[] myBreakSymbolsTable;
}

int KXStatisticsGenerator::readFile(const std::string &fileName) {
    KXSharedPtr<KXInputStream> stream = KXFile(fileName).openInputStream();
    if (stream.isNull() || !stream->open()) {
        return 1;
    }
    std::size_t total = 0;
    // Only a file's statistics need the buffer; detection works on the
    // caller's bytes, so the buffer is made on the first file.
    myBuffer.resize(BufferSize);
    while (total < BufferSize) {
        const std::size_t got = stream->read(myBuffer.data() + total, BufferSize - total);
        if (got == 0 || got > BufferSize - total) {
            break;
        }
        total += got;
    }
    myDataLength = total;
    stream->close();
    return 0;
}

void KXStatisticsGenerator::generate(const std::string &fileName, unsigned int charSequenceSize,
                                     KXMapBasedStatistics &statistics) {
    if (readFile(fileName) != 0) {
        return;
    }
    if (myDataLength >= static_cast<std::size_t>(charSequenceSize - 1u)) {
        generate(myBuffer.data(), myDataLength, charSequenceSize, statistics);
    }
}

void KXStatisticsGenerator::generate(const char *begin, std::size_t length,
                                     unsigned int charSequenceSize,
                                     KXMapBasedStatistics &statistics) const {
    KXMapBasedStatistics::Dictionary dictionary;
    unsigned int countdown = charSequenceSize;
    for (std::size_t i = 0; i < length; ++i) {
        if (myBreakSymbolsTable[static_cast<unsigned char>(begin[i])] != 0) {
            countdown = charSequenceSize;
            if (countdown != 0) {
                continue;
            }
        } else if (countdown != 0) {
            --countdown;
            if (countdown != 0) {
                continue;
            }
        }
        // Only reached once charSequenceSize bytes without a break end here.
        const char *start = begin + i + 1 - charSequenceSize;
        ++dictionary[KXCharSequence(start, static_cast<int>(charSequenceSize))];
    }
    statistics = KXMapBasedStatistics(dictionary);
}
