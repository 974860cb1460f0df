/*
 * Shows the playlist a page of nine rows at a time, reading the entries from the media index as
 * the page is drawn. keyPressEvent turns pages, opens the menu, closes the screen or passes a row
 * to OpenRow. OpenRow hands the entry to the player, or toggles its mark while selectMode is 7,
 * until ConfirmSelection stores the marked files and returns to mode 0. A one-second timer watches
 * the player's index and moves the play mark. The free functions at the end open, close and steer
 * the dialog held in MusicPlaylistWidget.
 */
#include "MusicPlaylistShowlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "DeviceFont.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileInfoRecord.h"
#include "FileNameCodec.h"
#include "FileOpenInfoCategory.h"
#include "FileOpenInfoHandle.h"
#include "MainTimer.h"
#include "MusicFrameHooks.h"
#include "MusicList.h"
#include "MusicPictures.h"
#include "MusicPlaylistRowLabel.h"
#include "MusicScreenPalettes.h"
#include "MyMusicPlayer.h"
#include "PlayControl.h"
#include "PlayMusic.h"
#include "ScreenStatus.h"
#include "SystemStatusInfo.h"

MusicPlaylistShowlist *MusicPlaylistWidget = nullptr;

namespace {

QString musicPlaylistTr(const char *text) {
    return QCoreApplication::translate("MusicPlaylistShowlist", text);
}

// Names and folders as the records hold them, shown as the File Explorer
// shows them.
QString musicPlaylistDisplay(const QString &stored) {
    return FileNameCodec::displayed(stored);
}

QString musicPlaylistFolderText(const QString &folder) {
    // The offsets fit a mount point of 8 characters and its slash. If it were "/mnt/abc", the
    // folder "/mnt/abc/Songs" would show as "/sd/Songs" and the mount point itself as "/sd/".
    if (folder.left(8) == QString::fromStdString(DeviceRoot::sdCardMountPoint())) {
        return QStringLiteral("/sd/") + (folder.size() > 8 ? folder.mid(9) : QString());
    }
    // Here a root of 10 characters and its slash are cut: "/mnt/local/Songs" becomes
    // "/flash/Songs".
    return QStringLiteral("/flash/") + (folder.size() > 10 ? folder.mid(11) : QString());
}

FileInfoRecord musicPlaylistEntry(int index) {
    FileInfoRecord record;
    fileOpenInfoHandle.readFileOpenInfoLineAt(record, QStringLiteral("Music:"), index + 1);
    return record;
}

QLabel *musicPlaylistLabel(QWidget *parent, int x, int y, int w, int h, const QString &picture) {
    QLabel *label = new QLabel(parent);
    label->setGeometry(x, y, w, h);
    if (!picture.isEmpty()) {
        label->setPixmap(QPixmap(picture));
        // A QPixmap does not remember its file, so the name is kept beside it;
        // musicPlaylistPicture updates both together.
        label->setProperty("picture", picture);
    }
    return label;
}

void musicPlaylistPicture(QLabel *label, const QString &picture) {
    label->setPixmap(QPixmap(picture));
    label->setProperty("picture", picture);
}

} // namespace

MusicPlaylistShowlist::MusicPlaylistShowlist(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {
    useMusicPictures();
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    UiFreshMode = 0;
    setPalette(MusicScreenPalettes::screen(palette()));
    whitePalette = MusicScreenPalettes::whiteText();
    m_musiccnt = fileOpenInfoCategories[2].count;
    SystemCurStatusFlag = PlaylistStatus;
    // Both builders have to run before the code below, which uses titleLabel, pageLabel and the
    // rows without null tests.
    MusicPlaylistRowInit();
    MusicPlaylistLabelInit();
    pollTimer = new QTimer(this);
    connect(pollTimer, &QTimer::timeout, this, &MusicPlaylistShowlist::timer_Slot);
    pollTimer->start(1000);
    if (MusicPlayerPtr && MusicPlayerPtr->playMusic) {
        // Without a player the index stays -1, so the first poll that finds a player with a track
        // index refreshes the marks.
        m_iPlayIndex = MusicPlayerPtr->playMusic->curIndex();
    }
    titleLabel->setText(musicPlaylistTr("Playlists"));
    pageCount = NineRowList::pageCount(m_musiccnt);
    if (pageCount == 0) {
        pageLabel->setText(musicPlaylistTr("No File!"));
    }
    UpdatePlaylistShow(filepageindex);
}

MusicPlaylistShowlist::~MusicPlaylistShowlist() {
    // While a player exists its thread may still read these strings, so the list is freed only
    // when there is none.
    if (MusicList.info && playMusicCreated == 0) {
        musicListFree(&MusicList);
    }
    if (MusicPlaylistWidget == this) {
        MusicPlaylistWidget = nullptr;
    }
}

QString MusicPlaylistShowlist::batteryPicture() const {
    const bool black = systemStatusInfo.BottomBar == 1;
    if (usbConnectFlag == 1) {
        return black ? QStringLiteral(":/image/batteryb6.png")
                     : QStringLiteral(":/image/battery6.png");
    }
    int level = musicFrameHooks().batteryLevel();
    // Keeps the level within 0 to 5, for which pictures are named: a reading of 7 shows level 5,
    // and level 3 on a black bar gives ":/image/batteryb3.png".
    level = level < 0 ? 0 : (level > 5 ? 5 : level);
    if (level == 0) {
        return black ? QStringLiteral(":/image/batteryb-empty.png")
                     : QStringLiteral(":/image/battery-empty.png");
    }
    return QStringLiteral(":/image/battery%1%2.png").arg(black ? "b" : "").arg(level);
}

void MusicPlaylistShowlist::MusicPlaylistRowInit() {
    const QString family = musicFrameHooks().fontFamily();
    const bool stack = systemStatusInfo.BOOKSTACK == 1;
    for (int r = 0; r < RowsPerPage; ++r) {
        marks[r] = musicPlaylistLabel(this, MarkLeft, markTop(r), MarkSize, MarkSize, keyMark());
        marks[r]->hide();
        // In the other layout rowIcons stays null, which is why later code tests each icon before
        // using it. Row 2's icon sits at y 149 + 134 = 283.
        if (stack) {
            rowIcons[r] = musicPlaylistLabel(this, 20, 149 + 67 * r, 44, 44, QString());
        }
        rows[r] = new MusicPlaylistRowLabel(this, family);
        rows[r]->setGeometry(stack ? 80 : 65, rowTop(r), 365, 48);
    }
}

void MusicPlaylistShowlist::MusicPlaylistLabelInit() {
    const QString family = musicFrameHooks().fontFamily();
    const bool black = systemStatusInfo.BottomBar == 1;
    returnIcon = musicPlaylistLabel(this, 554, 746, 44, 44,
                                    black ? QStringLiteral(":/image/back.png")
                                          : QStringLiteral(":/image/return.png"));
    refreshIcon = musicPlaylistLabel(this, 554, 10, 44, 44, QStringLiteral(":/image/refresh.png"));
    titleLabel = musicPlaylistLabel(this, 68, 15, 300, 36, QString());
    titleLabel->setFont(deviceFont(family, 24));
    titleLabel->setPalette(whitePalette);
    batteryLabel = musicPlaylistLabel(this, 10, 767, 44, 18, batteryPicture());
    batteryLabel->setPalette(whitePalette);
    sdLabel = musicPlaylistLabel(this, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    sdLabel->setVisible(!musicFrameHooks().cardRemovalHandled());
    confirmText = musicPlaylistLabel(this, 453, 20, 102, 30, QString());
    confirmText->setText(musicPlaylistTr("confirm"));
    confirmText->setAlignment(Qt::AlignRight);
    confirmText->setFont(deviceFont(family, 16));
    confirmText->setPalette(whitePalette);
    confirmText->hide();
    doneIcon = musicPlaylistLabel(this, 554, 18, 44, 44, QStringLiteral(":/image/done.png"));
    doneIcon->hide();
    pageLabel = musicPlaylistLabel(this, 65, 765, 200, 20, QString());
    pageLabel->setFont(deviceFont(family, 18));
    if (black) {
        pageLabel->setPalette(whitePalette);
    }
    musicIcon = musicPlaylistLabel(this, 12, 16, 44, 44, QStringLiteral(":/image/white_music.png"));
    menuIcon = musicPlaylistLabel(this, 547, 85, 40, 40, QStringLiteral(":/image/menu_image.png"));
    menuText = musicPlaylistLabel(this, 490, 90, 60, 20, QString());
    menuText->setText(musicPlaylistTr("Menu"));
    menuText->setFont(deviceFont(family, 18));
}

int MusicPlaylistShowlist::rowsOnPage(int page) const {
    // With 20 entries the rest is 2, so pages 1 and 2 have 9 rows and page 3 has 2. With 18 the
    // rest is 0 and the last page is full. An empty list also gives 9, so the result does not
    // prove that entries exist.
    const int rest = m_musiccnt % RowsPerPage;
    return rest == 0 || page < pageCount ? RowsPerPage : rest;
}

void MusicPlaylistShowlist::setRowFont(int row, int points) {
    rows[row]->nameLine->setFont(deviceFont(musicFrameHooks().fontFamily(), points));
}

// startPage receives this as a callback and chooses through hideMarks whether the marks vanish
// with the texts.
void MusicPlaylistShowlist::ClearRows(bool hideMarks) {
    for (int r = 0; r < RowsPerPage; ++r) {
        rows[r]->nameLine->clear();
        rows[r]->folderLine->clear();
        if (rowIcons[r]) {
            rowIcons[r]->hide();
        }
        if (hideMarks) {
            marks[r]->hide();
        }
    }
}

void MusicPlaylistShowlist::ShowPageNumber(int page, int count) {
    pageLabel->setText(pageText(page, count));
}

void MusicPlaylistShowlist::UpdatePlaylistShow(int page) {
    // On false no entry is read and the page number is not updated.
    if (!startPage(page, pageCount, [this](bool hideMarks) { ClearRows(hideMarks); })) {
        return;
    }
    ShowPageNumber(page, pageCount);
    firstEntryNumber = firstEntry(page);
    const int n = rowsOnPage(page);
    const bool stack = systemStatusInfo.BOOKSTACK == 1;
    for (int r = 0; r < RowsPerPage; ++r) {
        if (r >= n) {
            marks[r]->hide();
            if (rowIcons[r]) {
                rowIcons[r]->hide();
            }
            continue;
        }
        // Page 2, row 3 is entry (2 - 1) * 9 + 3 = 12, counted from 0 through the whole list.
        const int e = (page - 1) * RowsPerPage + r;
        const FileInfoRecord entry = musicPlaylistEntry(e);
        // Undoes the 24-point size that a play mark may have left on this row. It comes before the
        // text because the shortening below measures with the label's current font.
        setRowFont(r, 18);
        QString name = entry.fileName;
        // The icon shows the file type in this layout, so the name drops its last extension:
        // "a.b.mp3" is listed as "a.b" beside mp3.png.
        if (stack) {
            name = name.section(QLatin1Char('.'), 0, -2);
        }
        QLabel *nameLine = rows[r]->nameLine;
        nameLine->setText(
            QFontMetrics(nameLine->font())
                .elidedText(musicPlaylistDisplay(name), Qt::ElideRight, nameLine->width()));
        rows[r]->folderLine->setText(musicPlaylistDisplay(musicPlaylistFolderText(entry.fileDir)));
        if (stack) {
            musicPlaylistPicture(rowIcons[r],
                                 QStringLiteral(":/image/%1.png")
                                     .arg(entry.fileName.section(QLatin1Char('.'), -1).toLower()));
        }
        if (selectMode == 0) {
            musicPlaylistPicture(marks[r], keyMark());
            if (e == nowPlayingIndex.load()) {
                setRowFont(r, 24);
                musicPlaylistPicture(marks[r], QStringLiteral(":/image/play.png"));
            }
        } else if (selectMode == 7) {
            // The flags cover the whole list, not one page, and are made once per selection, so
            // marks survive page turns. ConfirmSelection clears selectFlagsMade to allow a new
            // set.
            if (!selectFlagsMade) {
                selectFlags.assign(static_cast<std::size_t>(m_musiccnt), 0);
                selectFlagsMade = true;
                // The playlist's bar has no music mark to move aside.
                showMarkingBar({confirmText, doneIcon, refreshIcon, nullptr}, true, false);
            }
            musicPlaylistPicture(marks[r],
                                 markPicture(true, selectFlags[static_cast<std::size_t>(e)] == 1));
        }
        marks[r]->show();
        if (rowIcons[r]) {
            rowIcons[r]->show();
        }
    }
}

void MusicPlaylistShowlist::slotUpdatePlayStatus(int index) {
    // The marks are selection boxes in this mode and must not be overwritten by play marks.
    if (selectMode == 7) {
        return;
    }
    const int n = rowsOnPage(filepageindex);
    const int first = (filepageindex - 1) * RowsPerPage;
    // The index tells only whether the change falls on this page; the row marked is the one at
    // nowPlayingIndex. Page 2 covers 9 to 17, so index 18 clears its play mark.
    const bool onPage = index >= first && index < m_musiccnt && index < first + RowsPerPage;
    for (int r = 0; r < n && r < RowsPerPage; ++r) {
        const bool mark = onPage && first + r == nowPlayingIndex.load();
        musicPlaylistPicture(marks[r], mark ? QStringLiteral(":/image/play.png") : keyMark());
        setRowFont(r, mark ? 24 : 18);
    }
}

void MusicPlaylistShowlist::timer_Slot() {
    if (MusicPlayerPtr && MusicPlayerPtr->playMusic) {
        const int c = PlayControl.CurMp3Index.load();
        if (c != m_iPlayIndex) {
            // A change seen in selection mode is noted here but not drawn; the redraw in
            // ConfirmSelection catches up with it.
            m_iPlayIndex = c;
            slotUpdatePlayStatus(c);
        }
    }
}

void MusicPlaylistShowlist::update_slot(int) {
    // Leaves the refresh mode and the battery alone while another screen is current or a delayed
    // refresh is pending.
    if (SystemCurStatusFlag == PlaylistStatus && UiNeedDelayFresh != 1) {
        UiFreshMode = 2;
        musicPlaylistPicture(batteryLabel, batteryPicture());
    }
}

void MusicPlaylistShowlist::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int stack = systemStatusInfo.BOOKSTACK;
    // 65 and 20 are the left edges of the row text and of the row icon in the two layouts; other
    // BOOKSTACK values pass -1.
    paintBars(painter, systemStatusInfo.BottomBar == 1, stack == 0 ? 65 : (stack == 1 ? 20 : -1));
}

void MusicPlaylistShowlist::keyPressEvent(QKeyEvent *event) {
    // Paired with endKey at the bottom, so the branches fall through to it and none returns early.
    beginKey();
    const int key = event->key();
    const int row = rowOfKey(key);
    if (row >= 0) {
        const int e = (filepageindex - 1) * RowsPerPage + row;
        // Keys of empty rows open nothing: with 20 entries, row 5 of page 3 would be entry 23.
        if (e >= 0 && e < m_musiccnt) {
            // OpenRow takes the entry from musicindex and uses its row argument only for the mark,
            // so this is set first.
            musicindex = e;
            OpenRow(row);
        }
        UiNeedDelayFresh = 1;
    } else if (key == 5) {
        OpenMainMenu(1, 11);
    } else if (key == 10) {
        if (selectMode == 0) {
            UiFreshMode = 0;
            repaint();
        } else {
            ConfirmSelection();
        }
    } else if (key == 11) {
        UiFreshMode = 0;
        // Closing only hides the dialog, so the signal and endKey can still be used afterwards.
        closeMusicPlaylist();
        if (musicFrameHooks().reshowScreen(musicFrameHooks().returnStatus())) {
            UiFreshMode = 0;
            UiNeedDelayFresh = 1;
        } else {
            emit update_signal(1);
        }
        // Reset last, because reshowScreen is given the old value above.
        musicFrameHooks().setReturnStatus(255);
    } else if (key == 14 || key == 15) {
        UiFreshMode = 0;
        turnPage(key, filepageindex, pageCount);
        UpdatePlaylistShow(filepageindex);
    }
    // Key 16 and the others: nothing.
    endKey(false);
}

void MusicPlaylistShowlist::OpenRow(int row) {
    if (selectMode == 7) {
        const int e = musicindex.load();
        const FileInfoRecord entry = musicPlaylistEntry(e);
        const QString path = entry.fileDir + QLatin1Char('/') + entry.fileName;
        // Tested before the flags are indexed; they are empty until UpdatePlaylistShow has made
        // them.
        if (e < 0 || e >= static_cast<int>(selectFlags.size())) {
            return;
        }
        if (selectFlags[static_cast<std::size_t>(e)] == 0) {
            selectFlags[static_cast<std::size_t>(e)] = 1;
            musicPlaylistPicture(marks[row], markedBox());
            ++selectedCount;
            selectedFiles << path;
        } else {
            selectFlags[static_cast<std::size_t>(e)] = 0;
            musicPlaylistPicture(marks[row], clearBox());
            --selectedCount;
            // Removes by value, so the path must be built exactly as it was when the row was
            // marked.
            selectedFiles.removeAll(path);
        }
        return;
    }
    if (playMusicCreated == 0 || !MusicPlayerPtr) {
        // Records the size for which the player is opened; later row keys compare against it to
        // decide whether the list must be rebuilt.
        MusicListCount = m_musiccnt;
        openMusicPlayer();
        return;
    }
    // The list is rebuilt only while no player thread reads it.
    if (musicindex.load() != lastPlayIndex.load() || m_musiccnt != MusicListCount) {
        MusicPlayerPtr->CStop();
    }
    if (m_musiccnt != MusicListCount) {
        MusicListCount = m_musiccnt;
        MusicPlayerPtr->musicPathList.clear();
        // Has to follow CStop, as the player thread reads these strings. The list is left empty
        // and valid, ready to be filled again.
        musicListFree(&MusicList);
        MusicPlayerPtr->musicPathList = MyMusicPlayer::readMusicSection(MusicListCount);
        for (const QString &path : MusicPlayerPtr->musicPathList) {
            // Splits at the last slash: "/a/b/c.mp3" gives the folder "/a/b" and the name "c.mp3".
            const int slash = path.lastIndexOf(QLatin1Char('/'));
            MusicPlayerPtr->playMusic->addMusicFile(path.left(slash), path.mid(slash + 1));
        }
    }
    MusicPlayerPtr->playMusic->setCurIndex(musicindex);
    MusicPlayerPtr->ShowMusicInfo(musicindex);
    MusicPlayerPtr->show();
    pushScreenStatus(MyMusicPlayer::PlayerStatus);
}

void MusicPlaylistShowlist::ConfirmSelection() {
    if (selectMode != 7) {
        return;
    }
    for (const QString &path : selectedFiles) {
        const QFileInfo file(path);
        addToFavourites(file.absolutePath(), file.fileName());
    }
    selectedCount = 0;
    selectedFiles.clear();
    selectFlagsMade = false;
    selectFlags.clear();
    // Set before the redraw, which chooses between play marks and selection boxes by this value.
    selectMode = 0;
    filepageindex = 1;
    showMarkingBar({confirmText, doneIcon, refreshIcon, nullptr}, false, false);
    UpdatePlaylistShow(1);
}

void MusicPlaylistShowlist::OpenMainMenu(int kind, int row) {
    UiNeedDelayFresh = 1;
    SlotpressBusy = 0;
    MainTimer::startMainTimer();
    musicFrameHooks().runMainMenu(kind, row);
}

void openMusicPlaylist() {
    // Comes before the constructor, which sets SystemCurStatusFlag to PlaylistStatus; until then
    // the flag still has its earlier value.
    pushScreenStatusOnly();
    // Deleting null does nothing. An old dialog's destructor clears the pointer and, without a
    // player, frees MusicList too.
    delete MusicPlaylistWidget;
    MusicPlaylistWidget = new MusicPlaylistShowlist(nullptr, Qt::WindowFlags());
    MusicPlaylistWidget->setGeometry(0, 0, 600, 800);
    MusicPlaylistWidget->show();
}

void closeMusicPlaylist() {
    popScreenStatus();
    UiFreshMode = 0;
    if (MusicPlaylistWidget) {
        // No delete-on-close is set, so the object and its timer live on until the next
        // openMusicPlaylist deletes it.
        MusicPlaylistWidget->close();
    }
}

void musicPlaylistSelectForFavourite() {
    if (MusicPlaylistWidget) {
        // The redraw that follows sees mode 7 and makes the flags and the marking bar if this
        // selection has none yet.
        MusicPlaylistWidget->selectMode = 7;
        MusicPlaylistWidget->UpdatePlaylistShow(MusicPlaylistWidget->filepageindex);
        UiFreshMode = 0;
    }
}

void musicPlaylistGotoPage(int page) {
    if (MusicPlaylistWidget && page <= MusicPlaylistWidget->pageCount) {
        // Row keys compute their entry from filepageindex, so it must change together with the
        // page drawn; otherwise a key would open an entry of another page.
        MusicPlaylistWidget->filepageindex = page;
        MusicPlaylistWidget->UpdatePlaylistShow(page);
    }
}
