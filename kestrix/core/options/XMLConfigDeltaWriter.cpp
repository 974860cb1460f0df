#include "XMLConfigDeltaWriter.h"

#include "ConfigChangeList.h"
#include "ConfigStringCoding.h"

XMLConfigDeltaWriter::XMLConfigDeltaWriter(KXOutputStream &stream, const ConfigChangeList &changes)
    : KXXMLWriter(stream), myChanges(changes) {}

XMLConfigDeltaWriter::~XMLConfigDeltaWriter() = default;

void XMLConfigDeltaWriter::write() {
    addTag("config", false);
    for (const auto &group : myChanges.groups()) {
        const ConfigChangeGroup &changes = *group.second;
        if (changes.setValues().empty() && changes.unsetNames().empty()) {
            continue;
        }
        addTag("group", false);
        addAttribute("name", encodeConfigString(group.first));
        for (const auto &option : changes.setValues()) {
            addTag("option", true);
            addAttribute("name", encodeConfigString(option.first));
            addAttribute("value", encodeConfigString(option.second.value()));
            // Categories are read back as they stand; the entities only keep
            // the file well-formed.
            addAttribute("category", escapeXmlAttribute(option.second.category()));
        }
        for (const std::string &name : changes.unsetNames()) {
            addTag("option", true);
            addAttribute("name", encodeConfigString(name));
        }
        closeTag();
    }
    closeTag();
}
