#ifndef PALMTESTDATABASE_H
#define PALMTESTDATABASE_H

#include <cstdint>
#include <string>
#include <vector>

#include "KXInputStream.h"
#include "KXSharedPtr.h"

// Test-side makers of Palm databases and their records, and a stream over
// bytes in memory.
namespace palmtest {

void putUInt16BE(std::string &out, std::uint32_t value);
void putUInt32BE(std::string &out, std::uint32_t value);
void putUInt32LE(std::string &out, std::uint32_t value);
void setUInt16BE(std::string &out, std::size_t at, std::uint32_t value);
void setUInt32BE(std::string &out, std::size_t at, std::uint32_t value);

// Header, record list and records back to back.
std::string database(const std::string &typeAndCreator, const std::vector<std::string> &records);

// A PalmDoc zero record.
std::string palmDocZeroRecord(std::uint16_t compression, std::uint32_t textLength,
                              std::uint16_t recordCount, std::uint16_t recordSize,
                              std::uint16_t encryption = 0);

// Our own PalmDoc compressor: back references, space pairs, literal runs.
std::string compressPalmDoc(const std::string &text);

// A whole PalmDoc book of the text, in records of recordSize bytes.
std::string palmDocBook(const std::string &text, bool compress, std::uint16_t recordSize = 4096);

KXSharedPtr<KXInputStream> memoryStream(const std::string &bytes);

} // namespace palmtest

#endif // PALMTESTDATABASE_H
