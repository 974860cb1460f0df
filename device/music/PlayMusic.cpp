#include "PlayMusic.h"

#include "DeviceRoot.h"
#include "FileNameCodec.h"
#include "Mp3Info.h"
#include "MusicFrameHooks.h"
#include "MusicList.h"
#include "MusicPlayer.h"
#include "PlayControl.h"
#include "SystemStatusInfo.h"

namespace {

// The track's information; false when the entry is missing or the file
// cannot be opened.
bool playMusicInfoAt(int index, Mp3Info &info) {
    if (index < 0 || static_cast<uint32_t>(index) >= MusicList.count || !MusicList.info[index]) {
        return false;
    }
    return getMp3Info(DeviceRoot::map(MusicList.info[index]).c_str(), info) != 0;
}

} // namespace

PlayMusic::PlayMusic(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::FramelessWindowHint) {
    resetMusicListCounts();
    initPlayControl();
}

PlayMusic::~PlayMusic() = default;

void PlayMusic::initPlayControl() {
    PlayControl.volumeLevel = systemStatusInfo.VolumeControl;
    if (systemStatusInfo.Playmode <= PlayModeRepeatOnce) {
        PlayControl.playMode = systemStatusInfo.Playmode;
    }
    setVolumeGain(PlayControl.volumeLevel.load(), systemStatusInfo.MAXVOLUME);
    PlayControl.playState = PlayStopped;
    const int selected = musicindex.load();
    PlayControl.CurMp3Index = selected == -1 ? 0 : selected;
}

void PlayMusic::setVolume(int level) {
    PlayControl.volumeLevel = level;
    setVolumeGain(level, systemStatusInfo.MAXVOLUME);
}

void PlayMusic::setCurIndex(int index) {
    PlayControl.CurMp3Index = index;
}

int PlayMusic::curIndex() const {
    return PlayControl.CurMp3Index.load();
}

std::string PlayMusic::pathBytes(const QString &folder, const QString &name) {
    return FileNameCodec::toBytes(folder + QLatin1Char('/') + name);
}

void PlayMusic::addMusicFile(const QString &folder, const QString &name) {
    musicListAppend(&MusicList, pathBytes(folder, name).c_str());
}

void PlayMusic::playCurrent() {
    const int current = curIndex();
    if (current >= 0 && static_cast<uint32_t>(current) < MusicList.count &&
        MusicList.info[current]) {
        MusicPlayer::startPlayer();
    }
}

void PlayMusic::stop() {
    MusicPlayer::stopPlayer();
}

void PlayMusic::togglePause() {
    MusicPlayer::togglePlayerPause();
}

void PlayMusic::next() {
    step(1);
}

void PlayMusic::previous() {
    step(-1);
}

void PlayMusic::step(int direction) {
    const int state = musicFrameHooks().playingState();
    const bool active = state == 1 || state == 2;
    if (active) {
        MusicPlayer::stopPlayer();
    }
    const int current = curIndex();
    const int count = static_cast<int>(MusicList.count);
    if (direction > 0) {
        setCurIndex(current >= count - 1 ? 0 : current + 1);
    } else {
        setCurIndex(current == 0 ? count - 1 : current - 1);
    }
    if (active) {
        playCurrent();
    }
    lastPlayIndex = nowPlayingIndex.load();
}

void PlayMusic::toggleMute() {
    setVolume(PlayControl.volumeLevel.load() == 0 ? systemStatusInfo.VolumeControl : 0);
}

void PlayMusic::setPlayMode(int mode) {
    if (mode >= PlayModeLoop && mode <= PlayModeRepeatOnce) {
        PlayControl.playMode = mode;
    }
}

void PlayMusic::volumeUp() {
    const int level = PlayControl.volumeLevel.load();
    if (level < systemStatusInfo.MAXVOLUME) {
        systemStatusInfo.VolumeControl = static_cast<uint8_t>(level + 1);
        setVolume(level + 1);
    }
}

void PlayMusic::volumeDown() {
    const int level = PlayControl.volumeLevel.load();
    if (level > 0) {
        systemStatusInfo.VolumeControl = static_cast<uint8_t>(level - 1);
        setVolume(level - 1);
    }
}

QString PlayMusic::fileNameAt(int index) const {
    if (index < 0 || static_cast<uint32_t>(index) >= MusicList.count) {
        return QString();
    }
    return MusicList.info[index] ? FileNameCodec::fromBytes(MusicList.info[index]) : QString();
}

QString PlayMusic::titleAt(int index) const {
    Mp3Info info{};
    return playMusicInfoAt(index, info) ? titleText(info) : QString();
}

QString PlayMusic::artistAt(int index) const {
    Mp3Info info{};
    return playMusicInfoAt(index, info) ? tagText(info.artist) : QString();
}

QString PlayMusic::albumAt(int index) const {
    Mp3Info info{};
    return playMusicInfoAt(index, info) ? tagText(info.album) : QString();
}

QString PlayMusic::titleText(const Mp3Info &info) {
    if (info.tagVersion == 0) {
        return FileNameCodec::displayed(FileNameCodec::fromBytes(info.title));
    }
    return tagText(info.title);
}

QString PlayMusic::tagText(const char *field) {
    return QString::fromUtf8(field);
}

int PlayMusic::totalSecondsAt(int index) const {
    Mp3Info info{};
    return playMusicInfoAt(index, info) ? info.totalSeconds : 0;
}
