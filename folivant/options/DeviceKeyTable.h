#ifndef DEVICEKEYTABLE_H
#define DEVICEKEYTABLE_H

#include <vector>

// The reading window's fixed buttons: the reader action each button code
// runs through the framework's device-key dispatch
// (KXApplication::doActionByDeviceKey). The device has no key options, so
// the options dialog shows this table and nothing edits it.
class DeviceKeyTable {
public:
    struct Row {
        int code;
        const char *action;
    };

    // The codes that run an action, in code order.
    static const std::vector<Row> &rows();
};

#endif // DEVICEKEYTABLE_H
