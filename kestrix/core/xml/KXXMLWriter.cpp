/*
 * Holds one start tag back while its attributes and text gather, and writes it when the next tag,
 * a close or an explicit flush comes. A written tag that still needs an end tag moves to the
 * stack, whose size gives the indent depth. Closing takes tags off the back of that stack, so
 * elements end in the reverse of the order they began.
 */
#include "KXXMLWriter.h"

namespace {

const std::string Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
const std::string StartTagOpen = "<";
const std::string EndTagOpen = "</";
const std::string TagClose = ">";
const std::string TagCloseLine = ">\n";
const std::string SingleMark = "/";
const std::string Space = " ";
const std::string ValueOpen = "=\"";
const std::string ValueClose = "\"";
const std::string Indent = "  ";

} // namespace

KXXMLWriter::Tag::Tag(const std::string &name, bool single) : myName(name), mySingle(single) {}

void KXXMLWriter::Tag::addAttribute(const std::string &name, const std::string &value) {
    myAttributes.emplace_back(name, value);
}

void KXXMLWriter::Tag::addData(const std::string &data) {
    if (!data.empty()) {
        myData.append(data);
        // From here on the tag needs an end tag, so it goes on the stack and must be closed like
        // any other.
        mySingle = false;
    }
}

void KXXMLWriter::Tag::writeStart(KXOutputStream &stream) const {
    stream.write(StartTagOpen);
    stream.write(myName);
    for (const auto &attribute : myAttributes) {
        stream.write(Space);
        stream.write(attribute.first);
        stream.write(ValueOpen);
        stream.write(attribute.second);
        stream.write(ValueClose);
    }
    // A tag still single has no text, so the slash is always followed by the closing bracket and
    // line end.
    if (mySingle) {
        stream.write(SingleMark);
    }
    if (myData.empty()) {
        stream.write(TagCloseLine);
    } else {
        stream.write(TagClose);
        stream.write(myData);
    }
}

void KXXMLWriter::Tag::writeEnd(KXOutputStream &stream) const {
    if (!mySingle) {
        stream.write(EndTagOpen);
        stream.write(myName);
        stream.write(TagCloseLine);
    }
}

KXXMLWriter::KXXMLWriter(KXOutputStream &stream) : myStream(stream) {
    myStream.write(Declaration);
}

KXXMLWriter::~KXXMLWriter() = default;

void KXXMLWriter::addTag(const std::string &name, bool single) {
    // The tag held before must reach the stack first, or the new one would replace it unwritten.
    flushTagStart();
    myCurrentTag.reset(new Tag(name, single));
}

void KXXMLWriter::addAttribute(const std::string &name, const std::string &value) {
    if (myCurrentTag != nullptr) {
        myCurrentTag->addAttribute(name, value);
    }
}

void KXXMLWriter::addData(const std::string &data) {
    if (myCurrentTag != nullptr) {
        myCurrentTag->addData(data);
    }
}

void KXXMLWriter::closeTag() {
    // The tag to close may be the one still held. If that one is single, it is only written, and
    // the pop below closes its parent.
    flushTagStart();
    if (myTagStack.empty()) {
        return;
    }
    std::unique_ptr<Tag> tag = std::move(myTagStack.back());
    myTagStack.pop_back();
    // A tag with text ends on the text's own line.
    if (tag->isDataEmpty()) {
        // Counted after the pop, so the end tag lines up with its start: with two tags open, one
        // remains and the indent is two spaces.
        writeIndent(myTagStack.size());
    }
    tag->writeEnd(myStream);
}

void KXXMLWriter::closeAllTags() {
    // With an empty stack the loop never runs, so a lone held tag is written only by this call.
    flushTagStart();
    while (!myTagStack.empty()) {
        closeTag();
    }
}

void KXXMLWriter::flushTagStart() {
    if (myCurrentTag == nullptr) {
        return;
    }
    writeIndent(myTagStack.size());
    myCurrentTag->writeStart(myStream);
    if (myCurrentTag->isSingle()) {
        myCurrentTag.reset();
    } else {
        // The move leaves no current tag, so a second flush writes nothing.
        myTagStack.push_back(std::move(myCurrentTag));
    }
}

void KXXMLWriter::writeIndent(std::size_t depth) {
    for (std::size_t i = 0; i < depth; ++i) {
        myStream.write(Indent);
    }
}
