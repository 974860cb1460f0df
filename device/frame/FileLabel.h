#ifndef FILELABEL_H
#define FILELABEL_H

#include <QLabel>

// The two-line cell that home and list rows are made of: a caption line and
// a detail line, whose texts and fonts the screens set directly.
class FileLabel : public QLabel {
public:
    FileLabel(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~FileLabel() override;

    QLabel *captionLabel;
    QLabel *detailLabel;
};

#endif // FILELABEL_H
