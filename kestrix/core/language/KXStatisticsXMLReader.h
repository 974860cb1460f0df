#ifndef KXSTATISTICSXMLREADER_H
#define KXSTATISTICSXMLREADER_H

#include <string>

#include "KXArrayBasedStatistics.h"
#include "KXXMLReader.h"

// Reads a language pattern file into array-based statistics. Every file read
// stays cached for the rest of the process under its path. A pattern of an
// archive whose compact file (KXCompactPatterns) holds it is taken from
// there, the same statistics at a fraction of the cost.
class KXStatisticsXMLReader : public KXXMLReader {
public:
    KXStatisticsXMLReader();
    ~KXStatisticsXMLReader() override;

    // Null when the file does not open (nothing is cached then) or holds no
    // "statistics" element.
    KXSharedPtr<KXArrayBasedStatistics> readStatistics(const std::string &fileName);

    // The cached statistics of the file, as readStatistics gives them;
    // false when the file was not read yet. A detection tries a dozen
    // patterns for each book: found here, none of them needs a reader made.
    static bool cachedStatistics(const std::string &fileName,
                                 KXSharedPtr<KXArrayBasedStatistics> &statistics);

    // Forgets every cached pattern: for tests that change the archive, and
    // for a program that detects once and needs the memory afterwards.
    static void clearCache();
    // The number of file names cached, null results included.
    static std::size_t cacheSize();

protected:
    void startElementHandler(const char *tag, const char **attributes) override;

private:
    KXSharedPtr<KXArrayBasedStatistics> myStatistics;
};

#endif // KXSTATISTICSXMLREADER_H
