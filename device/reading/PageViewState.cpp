/*
 * Gives the shared page view cells their start values: zoom step 0, fit-page on, nothing to paint.
 * The cells are plain memory without change signals, so a writer must ask for repainting itself;
 * setPviMode also sends its value to the device.
 */
#include "PageViewState.h"

#include "DeviceControl.h"

int OpenEbookType = 0;
int zoomindex = 0;
int BookZoomIndex = 0;
uint8_t PdfreflowFlag = 0;
int DecodeTotalPage = 0;
uint8_t LandscapeFlag = 0;
uint8_t DjvuPaintRequest = 0;
uint8_t KitPaintRequest = 0;
uint8_t PageViewReady = 0;
uint8_t DisplayOptionToggle = 0;
uint8_t BookOpenError = 0;
uint8_t OpenAtLocationFlag = 0;
std::string DevFontName;
std::string KitScreenText;
int bookmarkCount = 0;
QString bookmarkTexts[BookmarkSlots];
int bookmarkParagraphs[BookmarkSlots];
int bookmarkWords[BookmarkSlots];

double KitZoomScale = 1.0;
uint8_t KitFitPage = 1;
uint8_t KitEpubFlag = 0;
int KitDitherDepth = 3;
unsigned char KitGreyClipTable[256];
double DjvuFitZoom = 0.0;
int PasswordPromptDepth = 0;

int PviMode = 1;

void setPviMode(int mode) {
    PviMode = mode;
    DeviceControl::instance().send(DeviceControl::DriverMode, mode);
}
