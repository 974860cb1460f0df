#ifndef MUSICPLAYLISTSHOWLIST_H
#define MUSICPLAYLISTSHOWLIST_H

#include <QDialog>
#include <QPalette>
#include <QStringList>

#include <vector>

#include "NineRowList.h"

class MusicPlaylistRowLabel;
class QLabel;
class QTimer;

// The playlist: the media index's Music: entries nine to a page, the track
// playing marked (following the player through MusicChange and a poll),
// a row key handing its entry to the player screen, and a selection mode
// whose marked files go to the favourites.
class MusicPlaylistShowlist : public QDialog, public NineRowList {
    Q_OBJECT
public:
    static constexpr int PlaylistStatus = 12;
    static constexpr int RowsPerPage = Rows;

    explicit MusicPlaylistShowlist(QWidget *parent = nullptr,
                                   Qt::WindowFlags flags = Qt::WindowFlags());
    ~MusicPlaylistShowlist() override;

    void UpdatePlaylistShow(int page);

    int firstEntryNumber = 1;
    int filepageindex = 1;
    int selectMode = 0;
    int pageCount = 0;
    int m_iPlayIndex = -1;
    int m_musiccnt = 0;
    int selectedCount = 0;
    bool selectFlagsMade = false;
    QStringList selectedFiles;
    std::vector<char> selectFlags;

    QLabel *returnIcon = nullptr;
    QLabel *refreshIcon = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *sdLabel = nullptr;
    QLabel *confirmText = nullptr;
    QLabel *doneIcon = nullptr;
    QLabel *pageLabel = nullptr;
    QLabel *musicIcon = nullptr;
    QLabel *menuIcon = nullptr;
    QLabel *menuText = nullptr;
    MusicPlaylistRowLabel *rows[RowsPerPage] = {};
    QLabel *marks[RowsPerPage] = {};
    QLabel *rowIcons[RowsPerPage] = {};
    QTimer *pollTimer = nullptr;

signals:
    void update_signal(int);

public slots:
    void slotUpdatePlayStatus(int index);
    void update_slot(int);
    void timer_Slot();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void MusicPlaylistRowInit();
    void MusicPlaylistLabelInit();
    void ClearRows(bool hideMarks);
    void ShowPageNumber(int page, int count);
    void OpenMainMenu(int kind, int row);
    void ConfirmSelection();
    void OpenRow(int row);
    int rowsOnPage(int page) const;
    void setRowFont(int row, int points);
    QString batteryPicture() const;

    QPalette whitePalette;
};

extern MusicPlaylistShowlist *MusicPlaylistWidget;

// The frame's openers and menu actions of the playlist.
void openMusicPlaylist();
void closeMusicPlaylist();
void musicPlaylistSelectForFavourite();
void musicPlaylistGotoPage(int page);

#endif // MUSICPLAYLISTSHOWLIST_H
