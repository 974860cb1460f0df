#ifndef FILELABEL_H
#define FILELABEL_H

#include <QLabel>

// The two-line cell that home and list rows are made of: a caption line and
// a detail line, whose texts and fonts the screens set directly.
class FileLabel : public QLabel {
public:
    FileLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FileLabel() override;

    // Sets the caption; a file name with a line feed shows on two lines,
    // the cell taking the room above and below its usual one and the
    // detail moving down, so neither line is cut at the caption's edges.
    void setCaption(const QString &caption);

    QLabel *captionLabel;
    QLabel *detailLabel;

private:
    bool twoLines_ = false;
};

#endif // FILELABEL_H
