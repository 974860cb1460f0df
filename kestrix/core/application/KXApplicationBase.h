#ifndef KXAPPLICATIONBASE_H
#define KXAPPLICATIONBASE_H

#include <string>

#include "KXSharedPtr.h"

class KXConfig;

// What every engine application does first: set up the library paths for
// its name and open a fresh options store, which the application holds for
// as long as it lives (the store is never saved on this device).
class KXApplicationBase {
public:
    explicit KXApplicationBase(const std::string &name);
    KXApplicationBase(const KXApplicationBase &) = delete;
    KXApplicationBase &operator=(const KXApplicationBase &) = delete;
    virtual ~KXApplicationBase();

    // Nothing here: the reading window closes the book itself.
    void quit();

private:
    KXSharedPtr<KXConfig> myConfig;
};

#endif // KXAPPLICATIONBASE_H
