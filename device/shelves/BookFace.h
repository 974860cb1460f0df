#ifndef BOOKFACE_H
#define BOOKFACE_H

#include <QPixmap>
#include <QString>
#include <QWidget>

// The cover tile of the shelves: the frame picture of the shelf kind, the
// entry's cover scaled into its box or, without a cover, its title centred
// in a box. Kind 0 is a tile of the five-cover view, 1 of the nine-cover
// view; the shelf kind is read when the tile paints.
class BookFace : public QWidget {
public:
    BookFace(QWidget *parent, int kind);
    ~BookFace() override;

    void setTitle(const QString &text);
    // A picture file; one that does not load leaves the tile without cover.
    void loadCover(const QString &path);
    // A picture handed over (present 1), or no cover (any other value).
    void setCover(const QPixmap &picture, int present);

    int kind;
    QString title;
    QString coverPath; // a file, "pixDir" for a picture handed over, empty for none
    QPixmap cover;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // BOOKFACE_H
