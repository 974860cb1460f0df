#ifndef BOOKFACE_H
#define BOOKFACE_H

#include <QPixmap>
#include <QString>
#include <QWidget>

// The cover tile of the shelves: the frame picture of the shelf kind, the
// entry's cover scaled into the tile's cover box, or, without a cover, the
// entry's title centred in its box. Kind 0 is a tile of the five-cover face
// list, kind 1 of the nine-cover face roll; what it draws follows the
// shelf shown (the current status: 1 books, 6 newspapers, 29 finance, 30
// life) when it paints, and nothing on any other screen.
class BookFace : public QWidget {
public:
    BookFace(QWidget *parent, int kind);
    ~BookFace() override;

    void setTitle(const QString &text);
    // A picture file (or resource); an empty path drops the cover, a file
    // that does not load too (the title shows then, never the last
    // entry's cover).
    void loadCover(const QString &path);
    // A picture read from a cover database: present 1 shows it, any other
    // value drops the cover (the picture stays stored, undrawn).
    void setCover(const QPixmap &picture, int present);

    // The cover of a shelf entry (a device path): the picture stored for
    // the book in its kind's cover database, else the "quillocover.bmp"
    // the package handler keeps beside a package, else none.
    void showCoverOf(int bookId, const QString &devicePath);

    int kind() const { return myKind; }
    const QString &title() const { return myTitle; }
    const QString &coverPath() const { return myCoverPath; }
    bool hasCover() const { return !myCoverPath.isEmpty(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int myKind;
    QString myTitle;
    QString myCoverPath;
    QPixmap myCover;
};

#endif // BOOKFACE_H
