#ifndef BOOKFACE_AT_H
#define BOOKFACE_AT_H

#include <QPixmap>
#include <QString>
#include <QWidget>

// The small cover face of a book row on the bookmark detail screen: a
// frame picture with the book's cover in it, or its title while it has no
// cover. coverPath is empty (no cover), "pixDir" (a cover handed over as a
// picture) or the file the cover was loaded from.
class BookFace_AT : public QWidget {
public:
    explicit BookFace_AT(QWidget *parent);
    ~BookFace_AT() override;

    void setTitle(const QString &text);
    // Loads the cover from the file; a file that cannot be read leaves the
    // face showing its title. An empty path loads nothing.
    void setCoverPath(const QString &path);
    // Flag 1: the picture is the cover ("pixDir"); any other flag: no cover.
    void setCoverPixmap(const QPixmap &cover, int flag);

    const QString &titleText() const { return title; }
    const QString &cover() const { return coverPath; }
    const QPixmap &coverPicture() const { return coverPixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString title;
    QString coverPath;
    QPixmap coverPixmap;
};

#endif // BOOKFACE_AT_H
