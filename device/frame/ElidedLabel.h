#ifndef ELIDEDLABEL_H
#define ELIDEDLABEL_H

#include <QLabel>

// A label of plain text that ends each line too long for its width with
// "…": a file name or folder wider than its row shows that it goes on,
// instead of stopping mid-letter at the label's edge.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The text as drawn: each line cut to the width with "…" at its end.
    QString shownText() const;
};

#endif // ELIDEDLABEL_H
