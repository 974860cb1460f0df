// Feeds arbitrary bytes to the XML reader. The first byte chooses options:
// bit 0 namespace maps, bit 1 an interruption after some events, bit 2 a
// one-byte table for encodings expat lacks (taken from the input itself, so
// that bad tables are tried too), bit 3 a second document on the same reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../../tests/support/KXMemoryInputStream.h"
#include "KXXMLEncodingTableProvider.h"
#include "KXXMLReader.h"

namespace {

// Builds encoding tables from the document's own bytes, so the input decides both the text and how
// it is decoded.
class InputTableProvider : public KXXMLEncodingTableProvider {
public:
    explicit InputTableProvider(const std::string &bytes) : myBytes(bytes) {}

    bool fillTable(const std::string &encodingName, int *table) const override {
        // An empty document must be refused here, since the loop below takes a remainder by its
        // size.
        if (encodingName.empty() || myBytes.empty()) {
            return false;
        }
        // A document shorter than the table is repeated: with 3 bytes, entry 4 uses byte 1. A byte
        // of 0x41 maps the entry to itself, 0x80 gives 128 * 97 = 12416, and 0xF3 gives -3.
        for (int i = 0; i < TableSize; ++i) {
            const unsigned char b = static_cast<unsigned char>(myBytes[i % myBytes.size()]);
            // Mostly sane, sometimes the markers and junk expat must not get.
            table[i] = b < 0x80 ? i : (b < 0xF0 ? b * 97 : -static_cast<int>(b & 7));
        }
        // Names whose length is a multiple of five are refused although the table is already
        // filled, so the refusal path runs too: "cp866" fails, "KOI8-R" passes.
        return encodingName.size() % 5 != 0;
    }

private:
    const std::string myBytes;
};

// Touches what the reader hands to each callback, so that a bad pointer or length is actually
// read.
class EventReader : public KXXMLReader {
public:
    EventReader(bool withNamespaces, bool withInterrupt)
        : myWithNamespaces(withNamespaces), myWithInterrupt(withInterrupt) {}

    std::size_t events = 0;
    std::size_t textBytes = 0;

protected:
    void startElementHandler(const char *tag, const char **attributes) override {
        count();
        myLastTag = tag;
        const char *value = attributeValue(attributes, "href");
        if (value != nullptr) {
            textBytes += std::string(value).size();
        }
        // The result is dropped; the call is there to run the lookup by namespace.
        const NamespaceAttributeNamePredicate predicate("http://www.w3.org/1999/xlink", "href");
        attributeValueByPredicate(attributes, predicate);
        for (const auto &entry : namespaces()) {
            textBytes += entry.first.size();
        }
    }
    void endElementHandler(const char *tag) override {
        count();
        if (myLastTag == tag) {
            myLastTag.clear();
        }
    }
    void characterDataHandler(const char *text, int length) override {
        count();
        if (length > 0) {
            textBytes += static_cast<std::size_t>(length);
            // The length bounds the copy, as expat's text has no terminating zero.
            myLastText.assign(text, static_cast<std::size_t>(length));
        }
    }
    bool usesNamespaces() const override { return myWithNamespaces; }
    void onNamespacesChanged() override { count(); }

private:
    void count() {
        ++events;
        // events is not reset between documents, so one reader interrupts at most once: after 30
        // events in the first document, the 20th of the second triggers it.
        if (myWithInterrupt && events == 50) {
            interrupt();
        }
    }

    const bool myWithNamespaces;
    const bool myWithInterrupt;
    std::string myLastTag;
    std::string myLastText;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const unsigned flags = data[0];
    const std::string document(reinterpret_cast<const char *>(data + 1), size - 1);

    if (flags & 4) {
        KXXMLEncodingTableProvider::setInstance(
            KXSharedPtr<KXXMLEncodingTableProvider>(new InputTableProvider(document)));
    }
    {
        EventReader reader(flags & 1, flags & 2);
        reader.readDocument(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document)));
        if (flags & 8) {
            reader.readDocument(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document)));
        }
    }
    // The provider is set through a static call and outlives this input, so it is cleared to keep
    // its table from reaching the next one.
    KXXMLEncodingTableProvider::setInstance(KXSharedPtr<KXXMLEncodingTableProvider>());
    return 0;
}
