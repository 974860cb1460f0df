/*
 * Gives the menus' shared globals their start values, among them no format target (2) and a null
 * ebookApiHandle.
 */
#include "MenuGlobals.h"

uint8_t MenuFlag = 0;
int SdCardChangedFlag = 0;

int FormatTargetIndex = 2;
QString WepKeyIndex = QStringLiteral("key1");
QString WepAuthMode = QStringLiteral("Open");
int MusicPlaylistReturnStatus = 0;

uint8_t LangSetSteps = 1;
uint8_t SavedFlagFont = 1;
uint8_t SavedFlagFontsize = 2;
uint8_t SavedFlagLang = 3;

#include "EbookApiHandle.h"

EbookApiHandle *ebookApiHandle = nullptr;
