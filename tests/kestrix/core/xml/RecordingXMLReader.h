#ifndef RECORDINGXMLREADER_H
#define RECORDINGXMLREADER_H

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "KXMemoryInputStream.h"
#include "KXXMLReader.h"

// Records the reader's events as lines: "<tag a=v ...>", "</tag>", the text
// of consecutive character-data calls joined into one line, "ns{p=u,...}"
// for a namespace change.
class RecordingXMLReader : public KXXMLReader {
public:
    explicit RecordingXMLReader(const char *encoding = nullptr) : KXXMLReader(encoding) {}

    std::vector<std::string> events;
    bool withNamespaces = false;
    std::vector<std::string> entityFiles;
    // Interrupts in the start handler of this tag (empty: never).
    std::string interruptAt;
    std::size_t textBytes = 0;
    int textCalls = 0;

    bool parse(const std::string &document) {
        events.clear();
        myTextLine = std::string::npos;
        return readDocument(KXSharedPtr<KXInputStream>(new KXMemoryInputStream(document)));
    }

    // The names the namespace map in force held at each start tag.
    std::vector<std::string> namespacesAtStart;

protected:
    void startElementHandler(const char *tag, const char **attributes) override {
        std::string line = std::string("<") + tag;
        for (const char **pair = attributes; pair[0] != nullptr; pair += 2) {
            line += std::string(" ") + pair[0] + "=" + pair[1];
        }
        events.push_back(line + ">");
        namespacesAtStart.push_back(describe(namespaces()));
        if (interruptAt == tag) {
            interrupt();
        }
    }
    void endElementHandler(const char *tag) override {
        events.push_back(std::string("</") + tag + ">");
    }
    void characterDataHandler(const char *text, int length) override {
        textBytes += static_cast<std::size_t>(length);
        ++textCalls;
        // Large expansions are only counted.
        if (textBytes > 65536) {
            return;
        }
        if (myTextLine != std::string::npos && myTextLine + 1 == events.size()) {
            events.back().append(text, static_cast<std::size_t>(length));
        } else {
            events.emplace_back(text, static_cast<std::size_t>(length));
            myTextLine = events.size() - 1;
        }
    }
    bool usesNamespaces() const override { return withNamespaces; }
    void onNamespacesChanged() override { events.push_back("ns" + describe(namespaces())); }
    const std::vector<std::string> &externalEntityFiles() const override { return entityFiles; }

public:
    static std::string describe(const NamespaceMap &map) {
        std::string text = "{";
        for (const auto &entry : map) {
            if (text.size() > 1) {
                text += ",";
            }
            text += entry.first + "=" + entry.second;
        }
        return text + "}";
    }

private:
    // The event line that text is being joined into.
    std::size_t myTextLine = std::string::npos;
};

inline std::string readTestFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string xmlTestData(const std::string &name) {
    return std::string(QUILLO_TEST_DATA) + "/xml/" + name;
}

#endif // RECORDINGXMLREADER_H
