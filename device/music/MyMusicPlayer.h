#ifndef MYMUSICPLAYER_H
#define MYMUSICPLAYER_H

#include <QDialog>
#include <QPalette>
#include <QStringList>

#include <cstdint>

class PlayMusic;
class QLabel;
class QPushButton;

// The player screen: the selected track's number, artist, album and file
// name and the volume, with seven buttons naming the keys that play, pause,
// stop, change the volume, mute, switch the play mode and return. It owns
// the engine object; closing it while music plays only hides it, and the
// main timer keeps calling updateInt so that it follows the playback.
class MyMusicPlayer : public QDialog {
    Q_OBJECT
public:
    // The value in the no-track-playing MusicChange.
    static constexpr int NoTrack = 65520;
    static constexpr int PlayerStatus = 7;

    explicit MyMusicPlayer(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MyMusicPlayer() override;

    void ShowMusicInfo(int index);

    PlayMusic *playMusic = nullptr;
    QStringList musicPathList;
    QPushButton *playerButtons[7] = {};
    QLabel *captionLabel = nullptr;
    QLabel *musicIconLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *trackCountLabel = nullptr;
    QLabel *refreshIconLabel = nullptr;
    QLabel *sdIconLabel = nullptr;
    QLabel *coverLabel = nullptr;
    QLabel *volumeIconLabel = nullptr;
    QLabel *volumeTextLabel = nullptr;
    QLabel *artistIconLabel = nullptr;
    QLabel *artistTextLabel = nullptr;
    QLabel *albumIconLabel = nullptr;
    QLabel *albumTextLabel = nullptr;
    QLabel *titleIconLabel = nullptr;
    QLabel *titleTextLabel = nullptr;

    // The path list of the Music: section, as initslot and the playlist
    // read it: folder + "/" + file name for each of count entries.
    static QStringList readMusicSection(int count);

signals:
    void MusicChange(int index);

public slots:
    void CMusicClose();
    void CVolumeUp();
    void CVolumeDown();
    void CMute();
    void CPrevious();
    void CNext();
    void CPlay();
    void CStop();
    void CPause();
    void CChangeMode();
    void updateInt();
    void update_slot(int);
    void initslot();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void MusicPlayerLabelInit();
    void MusicPlayerRetranslate();
    void stepTrack(int step);
    void stepVolume(int step);
    void showPlayButton();
    void showModeButton();
    QString batteryPicture() const;

    QPalette headerPalette;
};

// The music player's own shared state.
extern int MusicListCount;    // tracks of the player's list
extern int playMusicCreated;  // 1 while the player screen's engine exists
extern uint8_t musicMuteFlag; // the player screen's mute flag
extern MyMusicPlayer *MusicPlayerPtr;

// Creates the one player screen (deleting an older one) and shows it.
void openMusicPlayer();
// Pops the status stack and hides the player screen; it stays alive.
void MyMusicPlayerReturn();
// Shows the track folder/name on the player screen (opening it when it does
// not exist); playback is left to the user.
void SetMusicName(const QString &folder, const QString &name);

#endif // MYMUSICPLAYER_H
