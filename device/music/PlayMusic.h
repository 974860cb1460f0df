#ifndef PLAYMUSIC_H
#define PLAYMUSIC_H

#include <QDialog>
#include <QString>

// The music engine's operations for the player screen, which owns it as a
// child; never shown. The playback state itself is global (PlayControl,
// MusicList), so it outlives this object: destroying it neither stops the
// playback nor frees the list.
class PlayMusic : public QDialog {
    Q_OBJECT
public:
    explicit PlayMusic(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PlayMusic() override;

    void setCurIndex(int index);
    int curIndex() const;
    // Appends folder + "/" + name (Latin-1 bytes) to the list.
    void addMusicFile(const QString &folder, const QString &name);

    void playCurrent();
    void stop();
    void togglePause();
    void next();
    void previous();
    void toggleMute();
    void setPlayMode(int mode);
    void volumeUp();
    void volumeDown();

    QString fileNameAt(int index) const;
    QString titleAt(int index) const;
    QString artistAt(int index) const;
    QString albumAt(int index) const;
    int totalSecondsAt(int index) const;

private:
    void initPlayControl();
    // Moves the current track by one, restarting a playing or paused player.
    void step(int direction);
    void setVolume(int level);
};

#endif // PLAYMUSIC_H
