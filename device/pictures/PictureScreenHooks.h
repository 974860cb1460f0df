#ifndef PICTURESCREENHOOKS_H
#define PICTURESCREENHOOKS_H

#include <QString>
#include <cstdint>
#include <functional>

// What the picture screens need of the device frame (its screen openers and
// closers, and the state its main window keeps): the frame installs these
// once; until then the screens run on the stand-ins below, which open and
// close nothing.
struct PictureScreenHooks {
    // openPhotoView: the single-picture view of a picture, with its 1-based
    // position in the "Pictures:" section (0: a picture given by path).
    std::function<void(const QString &path, int position)> openPhotoView;
    // closeViewImage: pops the status stack and hides the thumbnail pages.
    std::function<void()> closeViewImage;
    // openPhotoExplorer: the picture list at its first page.
    std::function<void()> openPhotoExplorer;
    // closePhotoView: pops the status stack and hides the single view.
    std::function<void()> closePhotoView;
    // closePhotoExplorer: pops the status stack and hides the picture list.
    std::function<void()> closePhotoExplorer;
    // Runs the pop-up main menu of a screen with its state and option
    // bytes, modally; true when the SD card was taken out meanwhile (the
    // menu then stays to the card handling).
    std::function<bool(uint8_t state, uint8_t option)> runMainMenu;
    // Shows the modal message of a kind ("FILE DO NOT EXIST": 17).
    std::function<void(int kind)> showMessage;

    // Device state read by the screens.
    int openRowIndex = 0;       // row of the item being opened (0 to 11)
    bool musicPlaying = false;  // the music icon shows
    bool sdCardPresent = false; // the SD icon shows
    bool bottomBar = false;     // the black bottom bar and its icon variants
    int batteryLevel = 5;       // 0 (empty) to 5
    int listLayout = 0;         // BOOKSTACK: 0 plain rows, 1 rows with type icons

    // The battery picture for the state above.
    QString batteryImage(bool charging) const;
    QString returnImage() const;
};

// Registers the screens' icons (":/image/downfail.png" and the others)
// before their first use; later calls do nothing.
void usePictureIcons();

// The file of a picture as the index names it: a path on the card or the
// flash in the device's form (its mount point, not mapped) lies under the
// device root;
// any other path is used as it is.
QString pictureFilePath(const QString &path);

// The hooks every picture screen uses.
PictureScreenHooks &pictureScreenHooks();

#endif // PICTURESCREENHOOKS_H
