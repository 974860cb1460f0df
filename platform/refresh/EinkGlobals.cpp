/*
 * Defines the shared refresh and key variables, each starting at zero or empty.
 */
#include "EinkGlobals.h"

uint8_t UiFreshMode = 0;
int32_t TimerNeedFresh = 0;
FreshRect UiFreshRect = {0, 0, 0, 0};
uint8_t UiSkipFresh = 0;
uint8_t UiNeedDelayFresh = 0;
int32_t calpageKeyFlag = 0;
int32_t CalpageBusy = 0;
uint8_t KeyDownFlag = 0;
int32_t AutopoweroffType = 0;
