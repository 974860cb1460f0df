#ifndef KXRESOURCE_H
#define KXRESOURCE_H

#include <string>

// A node of the tree of the engine's user-visible texts, reached by key.
// The tree is read on the first lookup from the resource files of the
// framework folder and then of the application folder, for "en", then the
// language, then language_country, later files overriding earlier values.
// A missing key at any level gives the missing node, whose value is
// "????????" and whose children are itself, so a chain of lookups never
// fails. Nodes live until the end of the run.
class KXResource {
public:
    // The top-level node of the key; loads the tree on first use.
    static const KXResource &resource(const std::string &key);

    // Has the tree, whenever it is first looked up, read the files that a
    // lookup made now in the given language would read: of the folders and
    // the library's country as they are now. A command that may never look
    // a text up fixes its texts' language so without paying for the read.
    static void readInLanguage(const std::string &language);

    // Forgets the tree, and any language fixed for it, so that the next
    // lookup reads the files again. The tree is read once a run; only tests
    // call this, and every node reference taken before it is invalid
    // afterwards.
    static void clearData();

    virtual ~KXResource();

    KXResource(const KXResource &) = delete;
    KXResource &operator=(const KXResource &) = delete;

    const std::string &name() const { return myName; }
    virtual bool hasValue() const = 0;
    // "????????" for a node without a value.
    virtual const std::string &value() const = 0;
    virtual const KXResource &child(const std::string &key) const = 0;
    const KXResource &operator[](const std::string &key) const { return child(key); }

protected:
    explicit KXResource(const std::string &name);

private:
    static void loadData();

    const std::string myName;
};

#endif // KXRESOURCE_H
