#ifndef KITDOCUMENTCLIENT_H
#define KITDOCUMENTCLIENT_H

#include <string>

namespace kit {

class Stream;

// What a document asks of and reports to its host while it loads and lives.
class DocumentClient {
public:
    // Document loading states.
    enum { LoadingStarted = 1, Loaded = 2, LoadingFailed = 3, LoadingProgress = 4 };

    virtual ~DocumentClient() = default;
    virtual void *queryInterface(const char *name) = 0;
    virtual int interfaceVersion() = 0;
    // The bytes of a resource (the document's own file first of all); null
    // when the host does not serve the URL.
    virtual Stream *openResourceStream(const std::string &url, unsigned flags) = 0;
    virtual bool canContinueProcessing(int kind) = 0;
    virtual void reportDocumentLoading(int state) = 0;
    virtual void reportDocumentProcessError(const std::string &error) = 0;
    virtual void reportDocumentChange(int value) = 0;
    // Asked while the document needs a password; the host answers through
    // the document's setDocumentPassword.
    virtual void askDocumentPassword() = 0;
    virtual void reportDocumentEvent() = 0;
};

} // namespace kit

#endif // KITDOCUMENTCLIENT_H
