#ifndef IMAGETOKENREADER_H
#define IMAGETOKENREADER_H

#include <cstdio>
#include <string>

// Splits the text parts of the diagnostic image files into tokens separated
// by white space. A token may hold at most 31 characters.
class ImageTokenReader {
public:
    enum Result { Token, End, TooLong };

    // Reads from an open file (not owned).
    explicit ImageTokenReader(FILE *file) : m_file(file) {}

    // The next token; the white-space character that ends it is consumed.
    Result next(std::string &token);
    // Skips the rest of the line the last token ended on.
    void skipLine();

    // A decimal number of at most nine digits; false otherwise.
    static bool decimal(const std::string &token, int &value);
    // A pixel-file number: hexadecimal after "0x", decimal otherwise.
    static bool number(const std::string &token, long &value);

    static constexpr size_t MaxToken = 31;
    // The largest image the diagnostic files may describe.
    static constexpr int MaxSide = 8192;
    static constexpr long MaxPixels = 16L * 1024 * 1024;

private:
    FILE *m_file;
    bool m_endedLine = false;
};

#endif // IMAGETOKENREADER_H
