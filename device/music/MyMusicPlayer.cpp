#include "MyMusicPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <cstdio>

#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileInfoRecord.h"
#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MainTimer.h"
#include "MenuResources.h"
#include "Mp3Info.h"
#include "MusicFrameHooks.h"
#include "MusicList.h"
#include "MusicPictures.h"
#include "MusicPlaylistShowlist.h"
#include "MusicScreenPalettes.h"
#include "PlayControl.h"
#include "PlayMusic.h"
#include "ScreenOpeners.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"
#include "SystemStatusInfoHandle.h"

int MusicListCount = 0;
int playMusicCreated = 0;
uint8_t musicMuteFlag = 0;
MyMusicPlayer *MusicPlayerPtr = nullptr;

namespace {

const int myMusicPlayerMusicCategory = 2; // "Music:" in the category table

const char *const myMusicPlayerBatteryImages[6] = {
    ":/image/battery-empty.png", ":/image/battery1.png", ":/image/battery2.png",
    ":/image/battery3.png",      ":/image/battery4.png", ":/image/battery5.png"};

QString myMusicPlayerTr(const char *context, const char *text) {
    return QCoreApplication::translate(context, text);
}

// A stored play mode outside 0 to 2 shows (and plays) as Loop.
int myMusicPlayerMode() {
    const int mode = systemStatusInfo.Playmode;
    return mode >= PlayModeLoop && mode <= PlayModeRepeatOnce ? mode : PlayModeLoop;
}

QLabel *myMusicPlayerLabel(QWidget *parent, int x, int y, int w, int h) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    label->hide();
    return label;
}

void myMusicPlayerPicture(QLabel *label, const char *path) {
    label->setPixmap(QPixmap(QString::fromLatin1(path)));
    label->setProperty("picture", QString::fromLatin1(path));
}

} // namespace

MyMusicPlayer::MyMusicPlayer(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setWindowFlags(Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    setPalette(MusicScreenPalettes::screen(palette()));
    systemStatusInfo.flag_fontsize = 1;
    QFont screenFont(musicFrameHooks().fontFamily(), 18, 50);
    setFont(screenFont);
    headerPalette = MusicScreenPalettes::whiteText();
    SystemCurStatusFlag = PlayerStatus;
    UiFreshMode = 2;
    useMusicPictures();
    MusicPlayerLabelInit();
    musicMuteFlag = 0;
    std::fprintf(stderr, "SystemCurStatusFlag = %d----------,SystemMenuStep = %d---\n",
                 SystemCurStatusFlag, SystemMenuStep);
    initslot();
}

MyMusicPlayer::~MyMusicPlayer() {
    if (MusicPlayerPtr == this) {
        MusicPlayerPtr = nullptr;
    }
    if (MusicPlayerWidget == this) {
        MusicPlayerWidget = nullptr;
    }
}

void MyMusicPlayer::MusicPlayerLabelInit() {
    const QString family = musicFrameHooks().fontFamily();
    captionLabel = myMusicPlayerLabel(this, 68, 15, 300, 36);
    captionLabel->setFont(QFont(family, 24, 50));
    captionLabel->setPalette(headerPalette);
    captionLabel->setText(myMusicPlayerTr("MyMusicPlayer", "Music"));
    musicIconLabel = myMusicPlayerLabel(this, 12, 16, 44, 44);
    musicIconLabel->setPalette(headerPalette);
    myMusicPlayerPicture(musicIconLabel, ":/image/white_music.png");
    batteryLabel = myMusicPlayerLabel(this, 10, 767, 44, 18);
    batteryLabel->setPalette(headerPalette);
    batteryLabel->setPixmap(QPixmap(batteryPicture()));
    batteryLabel->setProperty("picture", batteryPicture());
    trackCountLabel = myMusicPlayerLabel(this, 459, 23, 200, 20);
    trackCountLabel->setFont(QFont(family, 16, 50));
    trackCountLabel->setPalette(headerPalette);
    refreshIconLabel = myMusicPlayerLabel(this, 554, 10, 44, 44);
    myMusicPlayerPicture(refreshIconLabel, ":/image/refresh.png");
    sdIconLabel = myMusicPlayerLabel(this, 350, 20, 22, 28);
    myMusicPlayerPicture(sdIconLabel, ":/image/sd.png");
    coverLabel = myMusicPlayerLabel(this, 25, 75, 400, 300);
    coverLabel->setScaledContents(true);
    myMusicPlayerPicture(coverLabel, ":/image/musicback.png");
    struct Row {
        QLabel **icon;
        QLabel **text;
        int y;
        const char *picture;
    };
    const Row rows[] = {{&volumeIconLabel, &volumeTextLabel, 466, ":/image/volume.png"},
                        {&artistIconLabel, &artistTextLabel, 533, ":/image/artist.png"},
                        {&albumIconLabel, &albumTextLabel, 600, ":/image/albumname.png"},
                        {&titleIconLabel, &titleTextLabel, 667, ":/image/music.png"}};
    for (const Row &row : rows) {
        *row.icon = myMusicPlayerLabel(this, 75, row.y, 30, 30);
        (*row.icon)->setScaledContents(true);
        myMusicPlayerPicture(*row.icon, row.picture);
        *row.text = myMusicPlayerLabel(this, 125, row.y, 330, 25);
        (*row.text)->setWordWrap(true);
    }
    for (int i = 0; i < 7; ++i) {
        QPushButton *button = musicFrameHooks().makeButton(this);
        button->setGeometry(450, 332 + 67 * i, 150, 67);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        playerButtons[i] = button;
        if (i != 3 && i != 4) {
            musicFrameHooks().setButtonText(button, myMusicPlayerTr("QObject", MusicMenuTexts[i]));
            musicFrameHooks().setButtonPicture(button, MusicMenuImages().at(i));
        }
    }
    showModeButton();
    showPlayButton();
}

QString MyMusicPlayer::batteryPicture() const {
    if (usbConnectFlag == 1) {
        return QStringLiteral(":/image/battery6.png");
    }
    int level = musicFrameHooks().batteryLevel();
    level = level < 0 ? 0 : (level > 5 ? 5 : level);
    return QString::fromLatin1(myMusicPlayerBatteryImages[level]);
}

void MyMusicPlayer::showPlayButton() {
    const bool playingNow = musicFrameHooks().playingState() == 1;
    musicFrameHooks().setButtonText(playerButtons[4],
                                    myMusicPlayerTr("QObject", playingNow ? "Pause" : "Play"));
    musicFrameHooks().setButtonPicture(
        playerButtons[4],
        QString::fromLatin1(playingNow ? ":/image/paly.png" : ":/image/musicplayer.png"));
    playerButtons[4]->update();
}

void MyMusicPlayer::showModeButton() {
    const int mode = myMusicPlayerMode();
    musicFrameHooks().setButtonText(playerButtons[3],
                                    myMusicPlayerTr("QObject", PlayModeTexts[mode]));
    musicFrameHooks().setButtonPicture(playerButtons[3], PlayModeImages().at(mode));
    playerButtons[3]->update();
}

QStringList MyMusicPlayer::readMusicSection(int count) {
    QStringList paths;
    if (count <= 0) {
        return paths;
    }
    QList<FileInfoRecord> records;
    fileOpenInfoHandle.readFileOpenInfoPage(records, QStringLiteral("Music:"), 1, count);
    for (const FileInfoRecord &record : records) {
        paths << record.fileDir + QLatin1Char('/') + record.fileName;
    }
    return paths;
}

void MyMusicPlayer::initslot() {
    std::fprintf(stderr, "CMusicPlayer->SetMusicName\n");
    // A screen made while an engine was taken as existing still needs one.
    if (playMusicCreated == 0 || !playMusic) {
        playMusicCreated = 1;
        playMusic = new PlayMusic(this);
        MusicListCount = fileOpenInfoCategories[myMusicPlayerMusicCategory].count;
        musicPathList = readMusicSection(MusicListCount);
        for (const QString &path : musicPathList) {
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            playMusic->addMusicFile(path.left(slash), path.mid(slash + 1));
        }
    }
    if (musicindex < 0 || musicindex >= MusicListCount) {
        musicindex = 0;
    }
    for (QLabel *label :
         {captionLabel, musicIconLabel, batteryLabel, trackCountLabel, refreshIconLabel, coverLabel,
          volumeIconLabel, volumeTextLabel, artistIconLabel, artistTextLabel, albumIconLabel,
          albumTextLabel, titleIconLabel, titleTextLabel}) {
        label->show();
    }
    if (!musicFrameHooks().cardRemovalHandled()) {
        sdIconLabel->show();
    }
    for (QPushButton *button : playerButtons) {
        button->show();
    }
    ShowMusicInfo(musicindex);
    resize(600, 800);
    move(0, 0);
}

void MyMusicPlayer::ShowMusicInfo(int index) {
    volumeTextLabel->setText(QString::number(systemStatusInfo.VolumeControl));
    if (MusicListCount <= 0) {
        // An empty list shows no track and reads no entry.
        trackCountLabel->setText(QStringLiteral("0/0"));
        artistTextLabel->clear();
        albumTextLabel->clear();
        titleTextLabel->setWordWrap(false);
        titleTextLabel->clear();
        emit MusicChange(index);
        return;
    }
    trackCountLabel->setText(QStringLiteral("%1/%2").arg(musicindex + 1).arg(MusicListCount));
    titleTextLabel->setWordWrap(false);
    // An empty list shows no track.
    if (index >= 0 && index < musicPathList.size()) {
        const QString path = musicPathList.at(index);
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        // The tags of the file shown (the engine's list may hold its tracks
        // in another order); the title line is the tag's title, the file
        // name when the tag has none.
        Mp3Info info{};
        const bool read =
            getMp3Info(DeviceRoot::map(FileNameCodec::toBytes(path)).c_str(), info) != 0;
        artistTextLabel->setText(read ? PlayMusic::tagText(info.artist) : QString());
        albumTextLabel->setText(read ? PlayMusic::tagText(info.album) : QString());
        const QString title = read ? PlayMusic::titleText(info) : QString();
        titleTextLabel->setText(title.isEmpty() ? FileNameCodec::displayed(name) : title);
        FileInfoRecord record;
        record.fileName = name;
        record.fileDir = QFileInfo(path).absolutePath();
        record.location = record.fileDir;
        record.marker = QStringLiteral("0");
        fileOpenInfoHandle.updateFileOpenInfoField(record, QStringLiteral("1"), 3);
    } else {
        titleTextLabel->clear();
    }
    emit MusicChange(index);
}

void MyMusicPlayer::updateInt() {
    if (lastPlayIndex.load() == nowPlayingIndex.load()) {
        return;
    }
    std::fprintf(stderr, "MyMusicPlayer::updateInt timer event\n");
    musicindex = playMusic ? playMusic->curIndex() : musicindex.load();
    ShowMusicInfo(musicindex);
    lastPlayIndex = nowPlayingIndex.load();
    update(0, 450, 450, 350);
}

void MyMusicPlayer::update_slot(int) {
    if (SystemCurStatusFlag != PlayerStatus || UiNeedDelayFresh == 1) {
        return;
    }
    UiFreshMode = 2;
    batteryLabel->setPixmap(QPixmap(batteryPicture()));
    batteryLabel->setProperty("picture", batteryPicture());
}

void MyMusicPlayer::CPlay() {
    if (musicindex.load() == lastPlayIndex.load()) {
        CPause();
        return;
    }
    if (musicFrameHooks().playingState() == 0) {
        if (musicindex == -1) {
            musicindex = 0;
        }
    } else {
        CStop();
    }
    musicFrameHooks().setPlaying(1);
    playMusic->setCurIndex(musicindex);
    playMusic->playCurrent();
    lastPlayIndex = nowPlayingIndex.load();
    SlotpressBusy = 0;
}

void MyMusicPlayer::CPause() {
    const int state = musicFrameHooks().playingState();
    if (state == 1) {
        musicFrameHooks().setPlaying(2);
        playMusic->togglePause();
    } else if (state == 2) {
        musicFrameHooks().setPlaying(1);
        playMusic->togglePause();
    } else if (state == 0) {
        musicFrameHooks().setPlaying(1);
        playMusic->playCurrent();
        lastPlayIndex = nowPlayingIndex.load();
    }
    showPlayButton();
    update();
    SlotpressBusy = 0;
}

void MyMusicPlayer::CStop() {
    const int state = musicFrameHooks().playingState();
    if (state == 1 || state == 2) {
        playMusic->stop();
        lastPlayIndex = nowPlayingIndex.load();
        nowPlayingIndex = -1;
        emit MusicChange(NoTrack);
    }
    musicFrameHooks().setPlaying(0);
    showPlayButton();
    update();
    SlotpressBusy = 0;
}

void MyMusicPlayer::CNext() {
    stepTrack(1);
}

void MyMusicPlayer::CPrevious() {
    stepTrack(-1);
}

void MyMusicPlayer::stepTrack(int step) {
    if (MusicListCount < 2) {
        return;
    }
    if (step > 0) {
        playMusic->next();
        musicindex = musicindex >= MusicListCount - 1 ? 0 : musicindex + 1;
    } else {
        playMusic->previous();
        musicindex = musicindex <= 0 ? MusicListCount - 1 : musicindex - 1;
    }
    ShowMusicInfo(musicindex);
    // A stopped player only moves its track.
    const int state = musicFrameHooks().playingState();
    if (state == 1 || state == 2) {
        musicFrameHooks().setPlaying(1);
    }
    showPlayButton();
    SlotpressBusy = 0;
}

void MyMusicPlayer::CVolumeUp() {
    stepVolume(1);
}

void MyMusicPlayer::CVolumeDown() {
    stepVolume(-1);
}

void MyMusicPlayer::stepVolume(int step) {
    if (musicMuteFlag == 0) {
        if (step > 0) {
            playMusic->volumeUp();
        } else {
            playMusic->volumeDown();
        }
        // The level is stored at once, also when it did not change.
        const QString level = QString::number(systemStatusInfo.VolumeControl);
        volumeTextLabel->setText(level);
        systemStatusInfoHandle.writeSystemInfoValue(QStringLiteral("VolumeControl"), level);
        update(0, 450, 450, 350);
    }
    SlotpressBusy = 0;
}

void MyMusicPlayer::CMute() {
    playMusic->toggleMute();
    myMusicPlayerPicture(volumeIconLabel,
                         musicMuteFlag == 0 ? ":/image/volume.png" : ":/image/volumemute.png");
    volumeIconLabel->update();
}

void MyMusicPlayer::CChangeMode() {
    systemStatusInfo.Playmode = static_cast<uint8_t>((systemStatusInfo.Playmode + 1) % 3);
    playMusic->setPlayMode(systemStatusInfo.Playmode);
    showModeButton();
}

void MyMusicPlayer::CMusicClose() {
    const int state = musicFrameHooks().playingState();
    if (state == 1) {
        popScreenStatus();
        UiFreshMode = 0;
        hide();
    } else {
        if (state == 2) {
            UiFreshMode = 0;
            CStop();
            emit MusicChange(NoTrack);
        }
        nowPlayingIndex = -1;
        playMusicCreated = 0;
        UiFreshMode = 0;
        lastPlayIndex = 0;
        std::fprintf(stderr, "+: SystemCurStatusFlag = %d----------,SystemMenuStep = %d---\n",
                     SystemCurStatusFlag, SystemMenuStep);
        MyMusicPlayerReturn();
    }
    SlotpressBusy = 0;
    emit MusicChange(musicindex);
}

void MyMusicPlayer::keyPressEvent(QKeyEvent *event) {
    MainTimer::stopMainTimer();
    std::fprintf(stderr, "Do With MyMusicPlayer Key Press Event %d\n", event->key());
    SlotpressBusy = 1;
    UiFreshMode = 2;
    switch (event->key()) {
    case 2:
        CVolumeUp();
        break;
    case 3:
        CStop();
        emit MusicChange(NoTrack);
        break;
    case 7:
        CChangeMode();
        break;
    case 8:
        musicMuteFlag = musicMuteFlag == 0 ? 1 : 0;
        CMute();
        break;
    case 9:
        CVolumeDown();
        break;
    case 10:
        UiFreshMode = 0;
        repaint();
        break;
    case 11:
        CMusicClose();
        break;
    case 13:
        CPause();
        break;
    case 14:
        CNext();
        break;
    case 15:
        CPrevious();
        break;
    default:
        break;
    }
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
}

void MyMusicPlayer::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(0, 0, 600, 64, QBrush(Qt::black, Qt::SolidPattern));
}

void MyMusicPlayer::changeEvent(QEvent *event) {
    if (event->type() == QEvent::LanguageChange) {
        MusicPlayerRetranslate();
    }
    QDialog::changeEvent(event);
}

void MyMusicPlayer::MusicPlayerRetranslate() {
    captionLabel->setText(myMusicPlayerTr("MyMusicPlayer", "Music"));
    for (int i : {0, 1, 2, 5, 6}) {
        musicFrameHooks().setButtonText(playerButtons[i],
                                        myMusicPlayerTr("QObject", MusicMenuTexts[i]));
    }
    showModeButton();
    showPlayButton();
    if (systemStatusInfo.flag_lang == 6) {
        musicFrameHooks().setButtonText(playerButtons[6],
                                        myMusicPlayerTr("MyMusicPlayer", "Return"));
    }
}

void openMusicPlayer() {
    std::fprintf(stderr, "My Music Player Widget Init\n");
    pushScreenStatusOnly();
    if (MusicPlayerPtr) {
        delete MusicPlayerPtr;
        MusicPlayerPtr = nullptr;
    }
    MusicPlayerPtr = new MyMusicPlayer(nullptr, Qt::WindowFlags());
    // The frame closes or hides the player through its own pointer.
    MusicPlayerWidget = MusicPlayerPtr;
    if (MusicPlaylistWidget) {
        QObject::connect(MusicPlayerPtr, &MyMusicPlayer::MusicChange, MusicPlaylistWidget,
                         &MusicPlaylistShowlist::slotUpdatePlayStatus);
    }
    MusicPlayerPtr->show();
}

void MyMusicPlayerReturn() {
    popScreenStatus();
    if (MusicPlayerPtr) {
        MusicPlayerPtr->close();
    }
}

void SetMusicName(const QString &folder, const QString &name) {
    const bool existed = playMusicCreated != 0 && MusicPlayerPtr;
    if (!existed) {
        openMusicPlayer();
    }
    const std::string path = PlayMusic::pathBytes(folder, name);
    for (uint32_t i = 0; i < MusicList.count; ++i) {
        if (MusicList.info[i] && path == MusicList.info[i]) {
            musicindex = static_cast<int>(i);
        }
    }
    if (existed) {
        std::fprintf(stderr, "SetMusic cur index = %d\n", musicindex.load());
        if (musicindex.load() != lastPlayIndex.load()) {
            MusicPlayerPtr->CStop();
        }
    }
    MusicPlayerPtr->playMusic->setCurIndex(musicindex);
    MusicPlayerPtr->ShowMusicInfo(musicindex);
    MusicPlayerPtr->show();
    if (existed) {
        pushScreenStatus(MyMusicPlayer::PlayerStatus);
    }
}
