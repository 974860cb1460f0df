#include "ScreenStatus.h"

ScreenStatusBlock ScreenStatusStack = {};

int32_t &SystemMenuStep = ScreenStatusStack.menuStep;
int32_t (&SystemUpStatusFlag)[ScreenStatusDepth] = ScreenStatusStack.upStatus;
int32_t &SystemCurStatusFlag = ScreenStatusStack.curStatus;
int32_t setMenuFlag = 0;
int32_t CurSettingIndex = 0;

// A push past the last slot or a pop below the bottom would write outside
// the block: a push onto a full stack is refused (nothing changes) and a pop
// of an empty one leaves the home screen in front.
bool pushScreenStatusOnly() {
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

bool pushScreenStatus(int32_t status) {
    if (!pushScreenStatusOnly()) {
        return false;
    }
    SystemCurStatusFlag = status;
    return true;
}

void popScreenStatus() {
    if (SystemMenuStep > ScreenStatusDepth) {
        SystemMenuStep = ScreenStatusDepth;
    }
    if (SystemMenuStep <= 0) {
        SystemMenuStep = 0;
        SystemCurStatusFlag = HomeScreenStatus;
        return;
    }
    if (SystemMenuStep < ScreenStatusDepth) {
        SystemUpStatusFlag[SystemMenuStep] = 0;
    }
    SystemMenuStep = SystemMenuStep - 1;
    SystemCurStatusFlag = SystemUpStatusFlag[SystemMenuStep];
}

void clearScreenStatus() {
    ScreenStatusStack = {};
}
