#ifndef MUDOCUMENTPROVIDER_H
#define MUDOCUMENTPROVIDER_H

#include "KitDocument.h"

// Makes MuPDF documents of one kind: PDF ("application/pdf") or ePub
// ("application/epub+zip").
class MuDocumentProvider : public kit::DocumentProvider {
public:
    enum Kind { Pdf, Epub };
    explicit MuDocumentProvider(Kind kind) : kind_(kind) {}
    bool accepts(const std::string &mimeType) const override;
    kit::Document *create(kit::DocumentClient *client, const std::string &mimeType) override;

private:
    Kind kind_;
};

#endif // MUDOCUMENTPROVIDER_H
