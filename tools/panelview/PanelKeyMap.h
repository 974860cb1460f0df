#ifndef PANELKEYMAP_H
#define PANELKEYMAP_H

#include <QString>

// The keyboard's keys as the device's buttons (platform/eink/README.md):
// "2" to "9" are keys 2 to 9, "a" to "h" keys 10 to 17, Down, Page Down,
// Space and "n" key 14 (next page), Up, Page Up and "p" key 15, Backspace
// and Escape key 11 (back), "r" key 10 (full refresh).
class PanelKeyMap {
public:
    // The device key code (2 to 17), or 0 for a key that is none.
    static int deviceKey(int qtKey, const QString &text);
    // True for the key that quits the viewer ("q").
    static bool isQuit(int qtKey, const QString &text);
};

#endif // PANELKEYMAP_H
