#ifndef DIALOGSETTINGS_H
#define DIALOGSETTINGS_H

#include <QString>

#include <cstdint>

// The settings the dialogs read. The device records fill them from the
// system settings file; until that library is linked these cells stand in
// for them with the records' starting values.
extern uint8_t flag_lang;   // interface language, 0 to 30
extern int32_t FlashEnable; // "FLASH_ENABLE": the flash can be exported
extern int32_t BottomBar;   // "BottomBar": 1 paints the dark bottom band

// Answers of the question dialogs, read by their callers.
extern int32_t FormatConfirmed; // 1 confirmed, 0 returned

// The picture folder of an interface language ("/" picture names are
// appended to it). A value above 30 is first corrected to 3 (English_Uk),
// in the setting itself.
QString languageImageFolder();

// The resource path of a dialog picture ("usb_halvorn.png") in the interface
// language, or in English where that language has no picture of its own: most
// languages have none, and an empty box would tell the reader nothing. The
// language's own path when neither exists.
QString languagePicture(const QString &name);

#endif // DIALOGSETTINGS_H
