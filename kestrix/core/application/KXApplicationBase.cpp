/*
 * Sets the library paths first, then creates the options store that the object keeps.
 */
#include "KXApplicationBase.h"

#include "KXConfig.h"
#include "KXLibrary.h"
#include "KXOption.h"

KXApplicationBase::KXApplicationBase(const std::string &name) {
    KXLibrary::initPaths(name);
    myConfig = KXOption::createConfigInstance();
}

KXApplicationBase::~KXApplicationBase() = default;

void KXApplicationBase::quit() {}
