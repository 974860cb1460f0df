#ifndef RUSSIANCATALOGUE_H
#define RUSSIANCATALOGUE_H

#include <QCoreApplication>
#include <QTranslator>

#include "DialogResources.h"

// The compiled-in Russian catalogue installed while it lives, as the
// interface language switch installs it; loaded() says whether it was found.
class RussianCatalogue {
public:
    RussianCatalogue() {
        ensureDialogResources();
        myLoaded = myTranslator.load(QStringLiteral(":/translations/quillo_ru.qm"));
        if (myLoaded) {
            QCoreApplication::installTranslator(&myTranslator);
        }
    }
    ~RussianCatalogue() { QCoreApplication::removeTranslator(&myTranslator); }
    RussianCatalogue(const RussianCatalogue &) = delete;
    RussianCatalogue &operator=(const RussianCatalogue &) = delete;

    bool loaded() const { return myLoaded; }

private:
    QTranslator myTranslator;
    bool myLoaded = false;
};

#endif // RUSSIANCATALOGUE_H
