#include "ScreenStatus.h"

#include <cstdio>

ScreenStatusBlock ScreenStatusStack = {};

int32_t &SystemMenuStep = ScreenStatusStack.menuStep;
int32_t (&SystemUpStatusFlag)[ScreenStatusDepth] = ScreenStatusStack.upStatus;
int32_t &SystemCurStatusFlag = ScreenStatusStack.curStatus;
int32_t setMenuFlag = 0;
int32_t CurSettingIndex = 0;

// One line a change, so a script that walks the screens sees whether
// leaving a screen put the stack back as it was.
static void logScreenStatus(const char *change, int32_t wasStatus, int32_t wasDepth) {
    std::fprintf(stderr, "screen status: %s %d depth %d (was %d at depth %d)\n", change,
                 SystemCurStatusFlag, SystemMenuStep, wasStatus, wasDepth);
}

// A push past the last slot or a pop below the bottom would write outside
// the block: a push onto a full stack is refused (nothing changes) and a pop
// of an empty one leaves the home screen in front.
static bool saveScreenStatus() {
    if (SystemMenuStep < 0) {
        SystemMenuStep = 0;
    }
    if (SystemMenuStep >= ScreenStatusDepth) {
        return false;
    }
    SystemUpStatusFlag[SystemMenuStep] = SystemCurStatusFlag;
    SystemMenuStep = SystemMenuStep + 1;
    return true;
}

bool pushScreenStatusOnly() {
    const int32_t wasDepth = SystemMenuStep;
    if (!saveScreenStatus()) {
        return false;
    }
    logScreenStatus("push", SystemCurStatusFlag, wasDepth);
    return true;
}

bool pushScreenStatus(int32_t status) {
    const int32_t wasStatus = SystemCurStatusFlag;
    const int32_t wasDepth = SystemMenuStep;
    if (!saveScreenStatus()) {
        return false;
    }
    SystemCurStatusFlag = status;
    logScreenStatus("push", wasStatus, wasDepth);
    return true;
}

void popScreenStatus() {
    const int32_t wasStatus = SystemCurStatusFlag;
    const int32_t wasDepth = SystemMenuStep;
    if (SystemMenuStep > ScreenStatusDepth) {
        SystemMenuStep = ScreenStatusDepth;
    }
    if (SystemMenuStep <= 0) {
        SystemMenuStep = 0;
        SystemCurStatusFlag = HomeScreenStatus;
        logScreenStatus("pop", wasStatus, wasDepth);
        return;
    }
    if (SystemMenuStep < ScreenStatusDepth) {
        SystemUpStatusFlag[SystemMenuStep] = 0;
    }
    SystemMenuStep = SystemMenuStep - 1;
    SystemCurStatusFlag = SystemUpStatusFlag[SystemMenuStep];
    logScreenStatus("pop", wasStatus, wasDepth);
}

void clearScreenStatus() {
    const int32_t wasStatus = SystemCurStatusFlag;
    const int32_t wasDepth = SystemMenuStep;
    ScreenStatusStack = {};
    logScreenStatus("clear", wasStatus, wasDepth);
}
