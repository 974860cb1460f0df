/*
 * Keeps one translator for the whole application and swaps the catalogue it holds.
 */
#include "LanguageSwitch.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTranslator>

#include "DialogResources.h"
#include "MenuResources.h"

QTranslator &languageTranslator() {
    static QTranslator *translator = new QTranslator(QCoreApplication::instance());
    return *translator;
}

bool installLanguage(int flagLang) {
    ensureDialogResources();
    QTranslator &translator = languageTranslator();
    // The old catalogue is taken out before the load, so a language without a catalogue shows the
    // program's own texts instead of the previous language.
    QCoreApplication::removeTranslator(&translator);
    const QString catalogue = languageCatalogue(flagLang);
    qDebug() << "settings flag_lang  =" << flagLang << catalogue;
    if (!translator.load(catalogue)) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}
