#include "KXResourceTreeReader.h"

#include <cstring>

#include "KXTreeResource.h"

namespace {

const char NodeTag[] = "node";

} // namespace

KXResourceTreeReader::KXResourceTreeReader(const KXSharedPtr<KXTreeResource> &root) {
    myStack.push_back(root);
}

KXResourceTreeReader::~KXResourceTreeReader() = default;

void KXResourceTreeReader::startElementHandler(const char *tag, const char **attributes) {
    if (myStack.empty() || std::strcmp(tag, NodeTag) != 0) {
        return;
    }
    const KXSharedPtr<KXTreeResource> top = myStack.back();
    const char *name = attributeValue(attributes, "name");
    if (name == nullptr) {
        // A node without a name adds nothing and its children go to the
        // enclosing node; pushing that node again lets the element's own
        // end tag pop this entry instead of the enclosing node.
        myStack.push_back(top);
        return;
    }
    const char *value = attributeValue(attributes, "value");
    KXSharedPtr<KXTreeResource> child = top->findChild(name);
    if (child.isNull()) {
        child = value != nullptr ? KXSharedPtr<KXTreeResource>(new KXTreeResource(name, value))
                                 : KXSharedPtr<KXTreeResource>(new KXTreeResource(name));
        top->addChild(child);
    } else if (value != nullptr) {
        child->setValue(value);
    }
    myStack.push_back(child);
}

void KXResourceTreeReader::endElementHandler(const char *tag) {
    if (myStack.size() > 1 && std::strcmp(tag, NodeTag) == 0) {
        myStack.pop_back();
    }
}
