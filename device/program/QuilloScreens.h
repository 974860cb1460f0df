#ifndef QUILLOSCREENS_H
#define QUILLOSCREENS_H

// The program's screens (QuilloScreens.cpp): installs the openers'
// factories of the screens that exist, the menu's list-screen actions, the
// search's result opener and the hooks of the settings, pictures,
// dictionary and music screens. Once, after the application is made.
void quilloInstallScreens();

// The player screen follows the track playing (the main timer's tick).
void quilloFollowMusicPlayer();

#endif // QUILLOSCREENS_H
