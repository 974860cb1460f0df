// einkdemo: a few widgets on the "eink" platform, steered by the device's
// key codes, until the device application takes its place.
//
//   einkdemo [--frames DIR] [--keys "14 14 15 10 11"] [--interval MS]
//            [--terminal] [-platform eink[:PARAMETERS]]
//
// --frames    the simulated controller writes every panel update as a PNG
//             into DIR (the same as QUILLO_EINK_FRAMES=DIR)
// --keys      presses these key codes through the button FIFO, one every
//             --interval milliseconds (default 400), then quits
// --terminal  maps the terminal's keys to the device's (platform/eink/README.md)
// Without --keys the demo runs until key 11 (or "q" with --terminal).

#include "ButtonPresser.h"
#include "DemoWindow.h"
#include "DeviceFonts.h"
#include "EinkIntegration.h"
#include "EinkSimulator.h"
#include "OrvButtonsHandler.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QtPlugin>

#include <cstdio>
#include <cstring>

Q_IMPORT_PLUGIN(EinkIntegrationPlugin)

int main(int argc, char **argv) {
    // The platform reads its settings while the application is built.
    bool platformGiven = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0) {
            platformGiven = true;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            qputenv("QUILLO_EINK_FRAMES", argv[i + 1]);
        }
    }
    if (!platformGiven) {
        qputenv("QT_QPA_PLATFORM", "eink");
    }
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        qputenv("QT_LOGGING_RULES", "quillo.eink.debug=false");
    }
    DeviceFonts::use();
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The e-paper platform demonstration"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("frames"), QStringLiteral("Write panel frames into <dir>."),
                      QStringLiteral("dir")});
    parser.addOption({QStringLiteral("keys"), QStringLiteral("Press these key codes, then quit."),
                      QStringLiteral("codes")});
    parser.addOption({QStringLiteral("interval"), QStringLiteral("Milliseconds between keys."),
                      QStringLiteral("ms"), QStringLiteral("400")});
    parser.addOption({QStringLiteral("terminal"), QStringLiteral("Map the terminal's keys.")});
    parser.process(app);

    EinkIntegration *eink = EinkIntegration::instance();
    if (eink == nullptr) {
        std::fprintf(stderr, "einkdemo: not running on the eink platform\n");
        return 2;
    }

    DemoWindow window;
    window.setGeometry(0, 0, 600, 800);
    window.show();
    window.activateWindow();
    window.setFocus();

    ButtonPresser presser(eink->buttons()->device());
    if (parser.isSet(QStringLiteral("keys"))) {
        QList<int> codes;
        const QStringList words =
            parser.value(QStringLiteral("keys"))
                .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
        for (const QString &word : words) {
            bool ok = false;
            const int code = word.toInt(&ok);
            if (!ok || code < 2 || code > 17) {
                std::fprintf(stderr, "einkdemo: not a key code: %s\n", qPrintable(word));
                return 2;
            }
            codes << code;
        }
        presser.playScript(codes, parser.value(QStringLiteral("interval")).toInt());
    }
    if (parser.isSet(QStringLiteral("terminal")) && !presser.followTerminal()) {
        std::fprintf(stderr, "einkdemo: standard input is not a terminal\n");
    }

    const int status = app.exec();
    if (EinkSimulator *simulator = eink->simulator()) {
        std::printf("einkdemo: %d panel updates\n", int(simulator->updates().size()));
        for (const EinkSimulator::Update &u : simulator->updates()) {
            std::printf("  %s\n", qPrintable(u.toString()));
        }
        if (!simulator->framesFolder().isEmpty()) {
            std::printf("einkdemo: frames in %s\n", qPrintable(simulator->framesFolder()));
        }
    }
    return status;
}
