#ifndef BOOKSEARCHROW_H
#define BOOKSEARCHROW_H

#include <QLabel>

// A result row: the file name above, the folder it lies in below.
class BookSearchRow : public QLabel {
public:
    explicit BookSearchRow(QWidget *parent = nullptr);
    QLabel *caption() const { return m_caption; }
    QLabel *detail() const { return m_detail; }
    // A file name with a line feed shows on two lines: the row takes the
    // room above and below its usual one and the folder line moves down.
    void setCaption(const QString &caption);

private:
    QLabel *m_caption;
    QLabel *m_detail;
    bool m_twoLines = false;
};

#endif // BOOKSEARCHROW_H
