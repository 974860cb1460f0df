// panelview: the simulated panel in a desktop window, beside a running
// device program: it shows the newest frame the simulated controller wrote
// and sends the keyboard's keys to the button FIFO.
//
//   panelview --frames DIR [--buttons FIFO]
//
// Without --buttons the FIFO is the device root's /dev/buttons
// (QUILLO_ROOT). The key map is that of platform/eink/README.md; "q" quits.

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

#include "DeviceRoot.h"
#include "PanelView.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The simulated e-paper panel"));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("frames"), QStringLiteral("The frames folder."), QStringLiteral("dir")});
    parser.addOption(
        {QStringLiteral("buttons"), QStringLiteral("The button FIFO."), QStringLiteral("fifo")});
    parser.process(app);
    if (!parser.isSet(QStringLiteral("frames"))) {
        std::fprintf(stderr, "panelview: --frames DIR is needed\n");
        return 2;
    }
    const QString buttons = parser.isSet(QStringLiteral("buttons"))
                                ? parser.value(QStringLiteral("buttons"))
                                : QString::fromStdString(DeviceRoot::deviceNode("buttons"));
    PanelView view(parser.value(QStringLiteral("frames")), buttons);
    view.show();
    return app.exec();
}
