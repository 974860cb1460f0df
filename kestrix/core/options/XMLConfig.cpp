#include "XMLConfig.h"

#include "ConfigSaveTask.h"
#include "KXDir.h"
#include "KXFile.h"
#include "KXLibrary.h"
#include "KXOptionCategory.h"
#include "KXOutputStream.h"
#include "KXStringUtil.h"
#include "KXUnicodeUtil.h"
#include "XMLConfigDeltaWriter.h"
#include "XMLConfigReader.h"
#include "XMLConfigWriter.h"

const std::string XMLConfig::UnknownCategory = ".unknown.";
const std::string XMLConfig::ChangesFileName = "config.changes";

XMLConfig::XMLConfig() {
    load();
    mySaveTask = new ConfigSaveTask(*this);
}

XMLConfig::~XMLConfig() {
    // Nothing is saved here: a store writes only when a save is asked for.
    static_cast<ConfigSaveTask &>(*mySaveTask).forgetConfig();
    myChanges.reset();
    myGroups.clear();
    myDefaultGroups.clear();
}

void XMLConfig::load() {
    const std::string &delimiter = KXLibrary::FileNameDelimiter;
    XMLConfigReader(*this, KXOptionCategory::None)
        .readDocumentFromFile(KXLibrary::DefaultFilesPrefix + "config.xml");
    XMLConfigReader(*this, KXOptionCategory::None)
        .readDocumentFromFile(KXLibrary::FrameworkDirectory + delimiter + "default" + delimiter +
                              "config.xml");

    for (const auto &group : myGroups) {
        myDefaultGroups[group.first].reset(new ConfigGroup(*group.second));
    }

    const KXSharedPtr<KXDir> userDirectory = userFolder(false);
    if (!userDirectory.isNull()) {
        std::vector<std::string> names;
        userDirectory->collectFiles(names, true);
        for (const std::string &name : names) {
            const KXFile file(userDirectory->itemPath(name));
            if (stringToLowerCase(file.extension()) == "xml") {
                // The category is the file's name: it names an existing file
                // and is never taken from what the file says.
                const std::string category = file.nameWithoutExtension();
                XMLConfigReader(*this, category).readDocument(file.openInputStream());
            }
        }
    }

    if (myChanges == nullptr) {
        myChanges.reset(new ConfigChangeList());
    }

    if (!userDirectory.isNull()) {
        XMLConfigReader(*this, UnknownCategory)
            .readDocumentFromFile(userDirectory->itemPath(ChangesFileName));
    }
}

const ConfigGroup *XMLConfig::findGroup(const std::string &name) const {
    const auto it = myGroups.find(name);
    return it == myGroups.end() ? nullptr : it->second.get();
}

const ConfigGroup *XMLConfig::findDefaultGroup(const std::string &name) const {
    const auto it = myDefaultGroups.find(name);
    return it == myDefaultGroups.end() ? nullptr : it->second.get();
}

ConfigGroup *XMLConfig::getGroup(const std::string &name, bool create) {
    const auto it = myGroups.find(name);
    if (it != myGroups.end()) {
        return it->second.get();
    }
    if (!create) {
        return nullptr;
    }
    ConfigGroup *group = new ConfigGroup(myCategories);
    myGroups[name].reset(group);
    return group;
}

void XMLConfig::listOptionNames(const std::string &group, std::vector<std::string> &names) const {
    const ConfigGroup *found = findGroup(group);
    if (found == nullptr) {
        return;
    }
    for (const auto &entry : found->entries()) {
        names.push_back(entry.first);
    }
}

void XMLConfig::listGroups(std::vector<std::string> &names) const {
    for (const auto &group : myGroups) {
        names.push_back(group.first);
    }
}

void XMLConfig::removeGroup(const std::string &group) {
    const auto it = myGroups.find(group);
    if (it == myGroups.end()) {
        return;
    }
    if (myChanges != nullptr) {
        for (const auto &entry : it->second->entries()) {
            myChanges->recordChange(myChanges->getGroup(group).unsetValue(entry.first));
            myChanges->addCategory(entry.second.category());
        }
    }
    myGroups.erase(it);
}

const std::string &XMLConfig::getDefaultValue(const std::string &group, const std::string &name,
                                              const std::string &defaultValue) const {
    const ConfigGroup *found = findDefaultGroup(group);
    const ConfigEntry *entry = found == nullptr ? nullptr : found->entry(name);
    return entry == nullptr ? defaultValue : entry->value();
}

const std::string &XMLConfig::getValue(const std::string &group, const std::string &name,
                                       const std::string &defaultValue) const {
    const ConfigGroup *found = findGroup(group);
    const ConfigEntry *entry = found == nullptr ? nullptr : found->entry(name);
    return entry == nullptr ? defaultValue : entry->value();
}

void XMLConfig::setValue(const std::string &group, const std::string &name,
                         const std::string &value, const std::string &category) {
    if (!getGroup(group, true)->setValue(name, value, category)) {
        return;
    }
    if (myChanges != nullptr) {
        myChanges->recordChange(myChanges->getGroup(group).setValue(name, value, category));
    }
}

void XMLConfig::unsetValue(const std::string &group, const std::string &name) {
    ConfigGroup *found = getGroup(group, false);
    const ConfigEntry *entry = found == nullptr ? nullptr : found->entry(name);
    if (entry == nullptr) {
        return;
    }
    if (myChanges != nullptr) {
        myChanges->addCategory(entry->category());
        myChanges->recordChange(myChanges->getGroup(group).unsetValue(name));
    }
    found->unsetValue(name);
}

bool XMLConfig::alwaysTrueQuery() const {
    return true;
}

void XMLConfig::ignoredSetter(int) {}

int XMLConfig::changeCount() const {
    return myChanges == nullptr ? 0 : myChanges->changeCount();
}

bool XMLConfig::isSaved() const {
    return myChanges == nullptr || myChanges->isSaved();
}

const KXSharedPtr<KXRunnable> &XMLConfig::saveTask() const {
    return mySaveTask;
}

void XMLConfig::saveDelta() {
    if (myChanges == nullptr || myChanges->isSaved()) {
        return;
    }
    const KXSharedPtr<KXDir> userDirectory = userFolder(true);
    if (!userDirectory.isNull()) {
        const KXSharedPtr<KXOutputStream> stream =
            KXFile(userDirectory->itemPath(ChangesFileName)).openOutputStream(false);
        if (!stream.isNull() && stream->open()) {
            XMLConfigDeltaWriter(*stream, *myChanges).write();
            stream->close();
        }
    }
    // A failed write is not retried: the changes stay in memory only.
    myChanges->setSaved();
}

void XMLConfig::saveAll() {
    saveDelta();
    const KXSharedPtr<KXDir> userDirectory = userFolder(true);
    if (myChanges != nullptr) {
        if (!userDirectory.isNull()) {
            for (const std::string &category : myChanges->changedCategories()) {
                // The category becomes a file name: one that could leave the
                // user's directory (or name an archive member) is not written.
                if (!KXOptionCategory::isSafeFileName(category)) {
                    continue;
                }
                const KXSharedPtr<KXOutputStream> stream =
                    KXFile(userDirectory->itemPath(category + ".xml")).openOutputStream(false);
                if (!stream.isNull() && stream->open()) {
                    XMLConfigWriter(*stream, *this, category).write();
                    stream->close();
                }
            }
        }
        myChanges->clear();
    }
    if (!userDirectory.isNull()) {
        KXFile(userDirectory->itemPath(ChangesFileName)).remove();
    }
}

KXSharedPtr<KXDir> XMLConfig::userFolder(bool create) {
    if (KXLibrary::UserDirectory.empty()) {
        return KXSharedPtr<KXDir>();
    }
    return KXFile(KXLibrary::UserDirectory).openDirectory(create);
}
