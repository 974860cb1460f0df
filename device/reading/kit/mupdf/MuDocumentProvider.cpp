/*
 * Matches a MIME type exactly against the provider's one kind and makes an ePub or PDF document,
 * or null on a mismatch.
 */
#include "MuDocumentProvider.h"

#include "MuDocument.h"

bool MuDocumentProvider::accepts(const std::string &mimeType) const {
    return mimeType == (kind_ == Pdf ? "application/pdf" : "application/epub+zip");
}

kit::Document *MuDocumentProvider::create(kit::DocumentClient *client,
                                          const std::string &mimeType) {
    if (!accepts(mimeType)) {
        return nullptr;
    }
    return new MuDocument(client, kind_ == Epub);
}
