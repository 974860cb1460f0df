#ifndef CONFIGSAVETASK_H
#define CONFIGSAVETASK_H

#include "KXRunnable.h"

class XMLConfig;

// One save step of a store: the changes file alone while fewer than 500
// changes are counted, a full save from then on.
class ConfigSaveTask : public KXRunnable {
public:
    explicit ConfigSaveTask(XMLConfig &config);
    ~ConfigSaveTask() override;

    void run() override;

    // Called by the store as it goes: a task still held elsewhere then runs
    // as nothing.
    void forgetConfig();

private:
    XMLConfig *myConfig;
};

#endif // CONFIGSAVETASK_H
