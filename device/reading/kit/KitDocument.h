#ifndef KITDOCUMENT_H
#define KITDOCUMENT_H

#include <string>

namespace kit {

class DocumentClient;
class Location;
class Renderer;
class RendererClient;

// One document of the kit: loaded from a URL through its client, then
// asked for renderers, locations, page names and text.
class Document {
public:
    // A document from the most recently registered provider that takes the
    // MIME type; null when none does.
    static Document *createDocument(DocumentClient *client, const std::string &mimeType);

    // Loads the document; reports the loading state (2 or 3) to the client
    // within the call and asks it for a password when one is needed.
    virtual void setURL(const std::string &url) = 0;
    virtual Renderer *createRenderer(RendererClient *client) = 0;
    virtual void setDocumentPassword(const std::string &password) = 0;
    virtual double getPageCount() = 0;
    // New locations (null when there is none), given back by the caller.
    virtual Location *getLocationFromPagePosition(double position) = 0;
    virtual Location *getLocationFromBookmark(const std::string &bookmark) = 0;
    // The label of the page at the position.
    virtual std::string getPageName(double position) = 0;
    // The text from one location to the other.
    virtual std::string getText(const Location *start, const Location *end) = 0;
    virtual void release() = 0;

protected:
    virtual ~Document() = default;
};

// Makes the documents of some MIME types.
class DocumentProvider {
public:
    virtual ~DocumentProvider() = default;
    virtual bool accepts(const std::string &mimeType) const = 0;
    virtual Document *create(DocumentClient *client, const std::string &mimeType) = 0;
};

// Providers are kept for the whole run (not owned); registering one again
// moves it to the front.
void registerProvider(DocumentProvider *provider);
void unregisterProvider(DocumentProvider *provider);

} // namespace kit

#endif // KITDOCUMENT_H
