#ifndef BOOKMARKBARLABELS_H
#define BOOKMARKBARLABELS_H

#include <QPalette>
#include <QString>
#include <QVector>

class QLabel;
class QWidget;

// The bars the bookmark screens share: the black top bar with the list's
// icon, the SD card and music marks, the refresh hint (or, in a delete
// selection, the "confirm" text and done hint) and the menu hint of the
// list of books with bookmarks; the bottom bar with the battery, the page
// number and the back hint.
struct BookmarkBarLabels {
    QLabel *battery = nullptr;
    QLabel *back = nullptr;
    QLabel *refresh = nullptr;
    QLabel *modeIcon = nullptr;
    QLabel *sdMark = nullptr;
    QLabel *confirm = nullptr;
    QLabel *done = nullptr;
    QLabel *page = nullptr;
    QLabel *music = nullptr;
    QLabel *menuIcon = nullptr; // list mode 0 only
    QLabel *menuText = nullptr; // list mode 0 only

    // Makes the labels on screen; white is the palette of the labels on the
    // black bars; the texts are the screen's translations.
    static BookmarkBarLabels make(QWidget *screen, const QPalette &white, int listMode,
                                  const QString &confirmText, const QString &menuText);
    // The labels that follow the battery, the player and the selection.
    static BookmarkBarLabels of(QLabel *battery, QLabel *refresh, QLabel *confirm, QLabel *done,
                                QLabel *music);
    // The battery picture again, and the music mark as the player is.
    void refreshMarks() const;
    // Enters (true) or leaves the delete selection's look.
    void showSelection(bool selecting) const;
    // Paints the black bars and the row lines at the heights given.
    static void paintBars(QWidget *screen, const QVector<int> &lines);
    // Where the row lines start as BOOKSTACK asks (-1: no lines).
    static int lineLeft();
};

#endif // BOOKMARKBARLABELS_H
