#ifndef PALMDOCLIKEPLUGIN_H
#define PALMDOCLIKEPLUGIN_H

#include <string>

#include "SimplePdbPlugin.h"

// Common base of PalmDoc and Mobipocket books: meta information in the
// file, text through a PalmDocStream.
class PalmDocLikePlugin : public SimplePdbPlugin {
public:
    ~PalmDocLikePlugin() override;

    bool hasEmbeddedMetaInfo() const override;
    // The message of what opening the book's stream ran into, "" when it
    // opens.
    const std::string &tryOpen(const std::string &path) const override;
    KXSharedPtr<KXInputStream> createStream(const KXFile &file) const override;
};

#endif // PALMDOCLIKEPLUGIN_H
