#ifndef MUSICPLAYLISTROWLABEL_H
#define MUSICPLAYLISTROWLABEL_H

#include <QLabel>

// One list row of the playlist: a name line over a folder line. It stands
// in for the frame's `FileLabel` (same geometry and fonts) until that lands.
class MusicPlaylistRowLabel : public QLabel {
public:
    MusicPlaylistRowLabel(QWidget *parent, const QString &family);
    QLabel *nameLine;
    QLabel *folderLine;
};

#endif // MUSICPLAYLISTROWLABEL_H
