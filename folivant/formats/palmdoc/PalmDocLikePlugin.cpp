#include "PalmDocLikePlugin.h"

#include "KXFile.h"
#include "PalmDocStream.h"

PalmDocLikePlugin::~PalmDocLikePlugin() = default;

bool PalmDocLikePlugin::hasEmbeddedMetaInfo() const {
    return true;
}

const std::string &PalmDocLikePlugin::tryOpen(const std::string &path) const {
    PalmDocStream stream{KXFile(path)};
    stream.open();
    // The messages live in the resources, so they outlast the stream.
    return stream.error();
}

KXSharedPtr<KXInputStream> PalmDocLikePlugin::createStream(const KXFile &file) const {
    return KXSharedPtr<KXInputStream>(new PalmDocStream(file));
}
