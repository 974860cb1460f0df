#include "XMLConfigWriter.h"

#include "ConfigStringCoding.h"
#include "XMLConfig.h"

XMLConfigWriter::XMLConfigWriter(KXOutputStream &stream, const XMLConfig &config,
                                 const std::string &category)
    : KXXMLWriter(stream), myConfig(config), myCategory(category) {}

XMLConfigWriter::~XMLConfigWriter() = default;

void XMLConfigWriter::write() {
    addTag("config", false);
    for (const auto &group : myConfig.groups()) {
        bool groupOpened = false;
        for (const auto &option : group.second->entries()) {
            if (option.second.category() != myCategory) {
                continue;
            }
            if (!groupOpened) {
                addTag("group", false);
                addAttribute("name", encodeConfigString(group.first));
                groupOpened = true;
            }
            addTag("option", true);
            addAttribute("name", encodeConfigString(option.first));
            addAttribute("value", encodeConfigString(option.second.value()));
        }
        if (groupOpened) {
            closeTag();
        }
    }
    closeTag();
}
