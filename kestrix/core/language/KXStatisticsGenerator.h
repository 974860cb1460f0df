#ifndef KXSTATISTICSGENERATOR_H
#define KXSTATISTICSGENERATOR_H

#include <string>
#include <vector>

#include "KXKeyBasedStatistics.h"
#include "KXMapBasedStatistics.h"

// Counts every run of N consecutive bytes that holds no break symbol.
class KXStatisticsGenerator {
public:
    explicit KXStatisticsGenerator(const std::string &breakSymbols);
    ~KXStatisticsGenerator();

    KXStatisticsGenerator(const KXStatisticsGenerator &) = delete;
    KXStatisticsGenerator &operator=(const KXStatisticsGenerator &) = delete;

    void generate(const char *begin, std::size_t length, unsigned int charSequenceSize,
                  KXMapBasedStatistics &statistics) const;
    // The same as keys, for sequences of one to three bytes (none for
    // other sizes): what a detection scores.
    void generate(const char *begin, std::size_t length, unsigned int charSequenceSize,
                  KXKeyBasedStatistics &statistics) const;
    // Over the first 2,000,000 bytes of the file; a file that does not open
    // leaves statistics as they were.
    void generate(const std::string &fileName, unsigned int charSequenceSize,
                  KXMapBasedStatistics &statistics);

    static constexpr std::size_t BufferSize = 2000000;

private:
    // The text's sequences into keys (numbers in byte order, sorted) or,
    // when keys is null, counted into dictionary.
    void sortedSequences(const char *begin, std::size_t length, unsigned int charSequenceSize,
                         std::vector<std::uint32_t> *keys,
                         KXMapBasedStatistics::Dictionary *dictionary) const;

    // 0 when the file was read, 1 when it could not be opened.
    int readFile(const std::string &fileName);

    unsigned char *myBreakSymbolsTable;
    std::vector<char> myBuffer;
    std::size_t myDataLength = 0;
};

#endif // KXSTATISTICSGENERATOR_H
