#ifndef ICONVENCODINGCONVERTER_H
#define ICONVENCODINGCONVERTER_H

#include <cstddef>
#include <string>

#include <iconv.h>

#include "KXEncodingConverter.h"

// Converts through the system library's iconv. A byte that iconv rejects
// becomes U+FFFD and the conversion goes on behind it; only a character cut
// by the end of a chunk waits for the next one.
class IConvEncodingConverter : public KXEncodingConverter {
public:
    explicit IConvEncodingConverter(const std::string &encoding);
    ~IConvEncodingConverter() override;

    void convert(std::string &dst, const char *start, const char *end) override;
    // Forgets held-back bytes and iconv's own state.
    void reset() override;
    // False for an encoding with characters of several bytes, and when
    // iconv could not open the conversion.
    bool fillTable(int *table) override;
    void flush(std::string &dst) override;

private:
    // Converts [input, input + length) onto dst; returns the number of bytes
    // at the end that form an unfinished character.
    std::size_t convertBytes(std::string &dst, const char *input, std::size_t length);
    // Appends what iconv keeps back in its state (some decoders wait for a
    // combining mark after a letter) and returns it to the initial state.
    void appendPendingState(std::string &dst, std::size_t &used);
    bool isOpen() const;

    iconv_t myDescriptor;
    std::string myHeldBack;
};

#endif // ICONVENCODINGCONVERTER_H
