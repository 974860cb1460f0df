/*
 * Turns a Qt key press into a device key code, trying the key itself first and then the single
 * character it typed.
 */
#include "PanelKeyMap.h"

#include <Qt>

namespace {

struct PanelKeyMapNamedKey {
    int qtKey;
    int deviceKey;
};

const PanelKeyMapNamedKey panelKeyMapNamed[] = {
    {Qt::Key_Down, 14},   {Qt::Key_PageDown, 14},  {Qt::Key_Space, 14},  {Qt::Key_Up, 15},
    {Qt::Key_PageUp, 15}, {Qt::Key_Backspace, 11}, {Qt::Key_Escape, 11},
};

} // namespace

int PanelKeyMap::deviceKey(int qtKey, const QString &text) {
    for (const PanelKeyMapNamedKey &named : panelKeyMapNamed) {
        if (named.qtKey == qtKey) {
            return named.deviceKey;
        }
    }
    if (text.size() != 1) {
        return 0;
    }
    // A character outside Latin-1 becomes 0 here and ends in the default case.
    const char c = text.at(0).toLatin1();
    if (c >= '2' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'h') {
        // For example 'f' gives 10 + 5 = 15, the same code as 'p'.
        return 10 + (c - 'a');
    }
    switch (c) {
    case 'n':
        return 14;
    case 'p':
        return 15;
    case 'r':
        return 10;
    default:
        return 0;
    }
}

bool PanelKeyMap::isQuit(int qtKey, const QString &text) {
    // The text must match too, so Shift+Q, which types "Q", does not quit.
    return qtKey == Qt::Key_Q && text == QLatin1String("q");
}
