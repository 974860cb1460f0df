#ifndef FRAMESTORAGEEVENTS_H
#define FRAMESTORAGEEVENTS_H

#include <QStringList>

#include <atomic>
#include <cstdint>

// What the main window, its polling timer and the start-up loader need of
// the SD card handling, USB mass-storage mode, the automatic download
// screen and the media index. Those pieces live in their own files; the
// main window's members that they implement are declared in MainWindow.h
// (CheckSdCard, InitCheckSdPlug, umountsd_slot, RemoveTrace_slot, CheckUsb,
// USBmodeEnter_slot, disconnectToPc, AutoDowloadFunc).

// 0 a card is in the slot, 1 the slot is empty (as the handling last saw it).
extern std::atomic<int32_t> SdCardnotPluginFlag;
// Set when the card state changed and the change is not handled yet.
extern std::atomic<uint8_t> SdChangeFlag;
// 1 while the storages are lent to a PC.
extern int32_t UsbStorageExported;

// The media index walk: the five sections of the file index (store books,
// books, music, pictures, bookmark files) as lines, as the index rebuild
// takes them. Runs on the loader thread.
QStringList buildMediaIndex();

#endif // FRAMESTORAGEEVENTS_H
