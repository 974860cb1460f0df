#ifndef BOOKSEARCHROW_H
#define BOOKSEARCHROW_H

#include <QLabel>

// A result row: the file name above, the folder it lies in below.
class BookSearchRow : public QLabel {
public:
    explicit BookSearchRow(QWidget *parent = nullptr);
    QLabel *caption() const { return m_caption; }
    QLabel *detail() const { return m_detail; }

private:
    QLabel *m_caption;
    QLabel *m_detail;
};

#endif // BOOKSEARCHROW_H
