#ifndef GUITESTSUPPORT_H
#define GUITESTSUPPORT_H

#include <QCoreApplication>
#include <QGuiApplication>

// Fonts, pixmaps and font metrics need the GUI application; the first test
// that needs one makes it, and it stays for the whole run.
inline void ensureGuiApplication() {
    if (QCoreApplication::instance() == nullptr) {
        static int argc = 1;
        static char name[] = "test_kestrix_text";
        static char *argv[] = {name, nullptr};
        static QGuiApplication *application = new QGuiApplication(argc, argv);
        (void)application;
    }
}

#endif // GUITESTSUPPORT_H
