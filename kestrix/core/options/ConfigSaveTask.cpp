#include "ConfigSaveTask.h"

#include "XMLConfig.h"

namespace {

// Bounds the changes file before a full save folds it into the category
// files.
const int FullSaveChangeCount = 500;

} // namespace

ConfigSaveTask::ConfigSaveTask(XMLConfig &config) : myConfig(&config) {}

ConfigSaveTask::~ConfigSaveTask() = default;

void ConfigSaveTask::run() {
    if (myConfig == nullptr) {
        return;
    }
    if (myConfig->changeCount() < FullSaveChangeCount) {
        myConfig->saveDelta();
    } else {
        myConfig->saveAll();
    }
}

void ConfigSaveTask::forgetConfig() {
    myConfig = nullptr;
}
