#ifndef PDBPLUGIN_H
#define PDBPLUGIN_H

#include <string>

#include "FormatPlugin.h"

class KXFile;

// Base of every Palm-database plug-in (PalmDoc, Mobipocket, eReader, zTXT,
// Plucker): they tell their books apart by the type and creator stored in
// the database header.
class PdbPlugin : public FormatPlugin {
public:
    ~PdbPlugin() override;

    // The 8-character type and creator of a ".pdb", ".prc" or ".mobi" file,
    // else "". Known files whose size did not change are answered from the
    // installed PalmTypeCache without being opened.
    static std::string fileType(const KXFile &file);
};

#endif // PDBPLUGIN_H
