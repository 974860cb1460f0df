#include "ScreenStatus.h"

ScreenStatusBlock ScreenStatusStack = {};

int32_t &SystemMenuStep = ScreenStatusStack.menuStep;
int32_t (&SystemUpStatusFlag)[ScreenStatusDepth] = ScreenStatusStack.upStatus;
int32_t &SystemCurStatusFlag = ScreenStatusStack.curStatus;

// A push past the last slot or a pop below the bottom would write outside
// the block; no sequence of screens gets there, so both stop at the edge
// and keep the stack consistent instead.
void pushScreenStatusOnly() {
    if (SystemMenuStep < 0) {
        SystemMenuStep = 0;
    }
    if (SystemMenuStep >= ScreenStatusDepth) {
        SystemUpStatusFlag[ScreenStatusDepth - 1] = SystemCurStatusFlag;
        return;
    }
    SystemUpStatusFlag[SystemMenuStep] = SystemCurStatusFlag;
    SystemMenuStep = SystemMenuStep + 1;
}

void pushScreenStatus(int32_t status) {
    pushScreenStatusOnly();
    SystemCurStatusFlag = status;
}

void popScreenStatus() {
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
