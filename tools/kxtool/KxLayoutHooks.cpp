#include "KxLayoutHooks.h"

#include <QString>

#include "ReadingWindowInstall.h"

void kxInstallLayoutHooks(const std::string &path) {
    installReadingLayout();
    setReadingBookKind(QString::fromLocal8Bit(path.c_str()));
}
