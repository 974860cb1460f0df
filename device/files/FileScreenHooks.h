#ifndef FILESCREENHOOKS_H
#define FILESCREENHOOKS_H

#include <QString>

#include <functional>

// What the file explorer needs of its neighbours: the reading window, the
// music player, the store-package handler, the pop-up menu and the message
// dialogs. The frame installs them; an empty entry does nothing, except
// showMessage, which then runs the device's MessageDialog modally.
// Folders are device paths (below the mount points), as the file index
// holds them.
struct FileScreenHooks {
    std::function<void(const QString &folder, const QString &fileName)> openEbook;
    std::function<void(const QString &folder, const QString &fileName)> playMusic;
    // The folder ends with "/", as the package handler takes it.
    std::function<void(const QString &fileName, const QString &folder)> openPackage;
    // The pop-up main menu of a screen, with its menu kind and option.
    std::function<void(int kind, int option)> runMainMenu;
    // Stops and closes the music player before files are pasted while a
    // song plays.
    std::function<void()> closeMusicPlayer;
    // A modal message of a kind, with its text when not empty.
    std::function<void(int kind, const QString &text)> showMessage;

    // Runs showMessage, or the MessageDialog of the kind.
    void message(int kind, const QString &text = QString()) const;
};

FileScreenHooks &fileScreenHooks();

#endif // FILESCREENHOOKS_H
