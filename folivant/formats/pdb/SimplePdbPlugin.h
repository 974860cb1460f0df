#ifndef SIMPLEPDBPLUGIN_H
#define SIMPLEPDBPLUGIN_H

#include <string>

#include "KXSharedPtr.h"
#include "PdbPlugin.h"

class BookModel;
class BookRecord;
class KXFile;
class KXInputStream;
class PlainTextFormatOptions;

// A Palm-database plug-in whose book text comes out of one decoding
// stream: the subclass makes the stream, the description and the model are
// read from its decoded text (plain text or HTML).
class SimplePdbPlugin : public PdbPlugin {
public:
    ~SimplePdbPlugin() override;

    bool readDescription(BookRecord &book) const override;
    // Always true: an unreadable file leaves the model empty.
    bool readModel(BookModel &model) const override;

    // A new, unopened stream of the decoded text of the file.
    virtual KXSharedPtr<KXInputStream> createStream(const KXFile &file) const = 0;
    // Reads the decoded text of the unopened stream into the model: HTML
    // when it begins with "<html>", plain text otherwise. The file name is
    // for subclasses that need to find more of the book.
    virtual void readDocumentInternal(const std::string &fileName, BookModel &model,
                                      const PlainTextFormatOptions &format,
                                      const std::string &encoding,
                                      KXSharedPtr<KXInputStream> stream) const;
};

#endif // SIMPLEPDBPLUGIN_H
