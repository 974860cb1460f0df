#ifndef XMLCONFIG_H
#define XMLCONFIG_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ConfigChangeList.h"
#include "ConfigGroup.h"
#include "KXConfig.h"
#include "KXSharedPtr.h"

class KXDir;

class KXRunnable;

// The XML options store. Construction reads, each later source overriding
// the earlier ones option by option: the application's default file, the
// framework's default file, the category files of the user's directory and
// the changes file there. Every change is recorded in a change list, so that
// a save can write just the pending changes (saveDelta) or fold them into
// the category files (saveAll). The store writes nothing by itself: only
// the two saves and the save task write, and only when someone runs them.
class XMLConfig : public KXConfig {
public:
    // Given to options of the changes file that name no category; an
    // existing option keeps its own.
    static const std::string UnknownCategory;
    static const std::string ChangesFileName;

    XMLConfig();
    ~XMLConfig() override;

    XMLConfig(const XMLConfig &) = delete;
    XMLConfig &operator=(const XMLConfig &) = delete;

    void listOptionNames(const std::string &group, std::vector<std::string> &names) const override;
    void listGroups(std::vector<std::string> &names) const override;
    void removeGroup(const std::string &group) override;
    const std::string &getDefaultValue(const std::string &group, const std::string &name,
                                       const std::string &defaultValue) const override;
    const std::string &getValue(const std::string &group, const std::string &name,
                                const std::string &defaultValue) const override;
    void setValue(const std::string &group, const std::string &name, const std::string &value,
                  const std::string &category) override;
    void unsetValue(const std::string &group, const std::string &name) override;
    bool alwaysTrueQuery() const override;
    void ignoredSetter(int value) override;

    // Changes counted since the last full save.
    int changeCount() const;
    // Whether the changes file holds every pending change.
    bool isSaved() const;

    // Writes the changes file when there are unsaved changes.
    void saveDelta();
    // Rewrites the files of the changed categories, forgets the changes and
    // deletes the changes file.
    void saveAll();
    // The task that saves this store: a delta save below 500 counted
    // changes, a full save from then on. The store never runs it itself.
    const KXSharedPtr<KXRunnable> &saveTask() const;

    // For the files' reader and writers.
    ConfigGroup *getGroup(const std::string &name, bool create);
    const std::map<std::string, std::unique_ptr<ConfigGroup>> &groups() const { return myGroups; }
    ConfigChangeList *changes() { return myChanges.get(); }

private:
    void load();
    // The user's folder of option files; none while the user directory is
    // unset (a tool that keeps no options of its own), never the current
    // folder an empty path would name.
    static KXSharedPtr<KXDir> userFolder(bool create);
    const ConfigGroup *findGroup(const std::string &name) const;
    const ConfigGroup *findDefaultGroup(const std::string &name) const;

    std::map<std::string, std::unique_ptr<ConfigGroup>> myDefaultGroups;
    std::map<std::string, std::unique_ptr<ConfigGroup>> myGroups;
    std::set<std::string> myCategories;
    std::unique_ptr<ConfigChangeList> myChanges;
    KXSharedPtr<KXRunnable> mySaveTask;
};

#endif // XMLCONFIG_H
