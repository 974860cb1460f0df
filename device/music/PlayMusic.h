#ifndef PLAYMUSIC_H
#define PLAYMUSIC_H

#include <QDialog>
#include <QString>

#include <string>

struct Mp3Info;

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
    // Appends folder + "/" + name to the list, as the bytes of the path
    // the file system names it by.
    void addMusicFile(const QString &folder, const QString &name);
    // Those bytes of a track's path (a device path).
    static std::string pathBytes(const QString &folder, const QString &name);

    void playCurrent();
    void stop();
    void togglePause();
    void next();
    void previous();
    void toggleMute();
    void setPlayMode(int mode);
    void volumeUp();
    void volumeDown();

    // The track's path as text (a name's undecodable bytes kept).
    QString fileNameAt(int index) const;
    QString titleAt(int index) const;
    QString artistAt(int index) const;
    QString albumAt(int index) const;
    int totalSecondsAt(int index) const;

    // The texts a reader reads of a track's information: the tag's, and for
    // a file without a tag its name, shown as the File Explorer shows it.
    static QString titleText(const Mp3Info &info);
    static QString tagText(const char *field);

private:
    void initPlayControl();
    // Moves the current track by one, restarting a playing or paused player.
    void step(int direction);
    void setVolume(int level);
};

#endif // PLAYMUSIC_H
