#ifndef KITPLATFORM_H
#define KITPLATFORM_H

#include <string>

namespace kit {

// The kit's start-up calls. Each may run again before every document: a
// repeated call changes nothing.
void platformInit(int flags);
void setVersionInfo(const std::string &name, const std::string &value);
std::string versionInfo(const std::string &name);
// Finds the partitions that serve file URLs.
void scanRemovablePartitions();
void registerEPUBProvider();
void registerPDFProvider();
// Fills 256 entries that clip a grey level to the nearest of 2^depth levels
// (depth 1 to 4); other depths leave the levels as they are.
void makeGrayClipTable(unsigned char *table, int depth);

} // namespace kit

#endif // KITPLATFORM_H
