#ifndef BOOKSEARCH_H
#define BOOKSEARCH_H

#include <QDialog>
#include <QPalette>
#include <QStringList>

class BookSearchRow;
class QLabel;

// The file search behind the Search entry of the list screens' menus: asks
// for a text, searches the lists or folders of the screen whose menu
// started it (MenuFlag), shows the results six a page beside the side keys
// and opens the chosen one the way its kind needs.
class BookSearch : public QDialog {
    Q_OBJECT

public:
    explicit BookSearch(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~BookSearch() override;

    int currentPage() const { return curPage; }
    int pages() const { return pageCount; }
    const QStringList &results() const { return findFileStr; }
    QString pageText() const;
    QString headerText() const;
    QString rowCaption(int row) const;
    QString rowDetail(int row) const;

    void searchFiles(int page);

public slots:
    void NewSearch();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SystemInit();
    void ButtonInit();
    void LabelInit();
    void UpdateResultShow();
    void clearRows(int from);
    void setPageLabel(int page, int pages);
    void openRow(int row);

    int curPage = 1;
    int pageCount = 0;
    QPalette whitePalette;
    QLabel *searchLabel = nullptr;
    QLabel *newSearchLabel = nullptr;
    QLabel *backLabel = nullptr;
    QLabel *backIconLabel = nullptr;
    QString searchText;
    QString typedText;
    QStringList findFileStr;
    BookSearchRow *rows[6] = {};
    QLabel *titleLabel = nullptr;
    QLabel *pageLabel = nullptr;
    QLabel *iconLabel = nullptr;
    int BookSearchFileCount = 0;
    int firstBuild = 1;
};

// The frame's openers of the search: make, run and show the dialog over the
// list screen; close it with deferred deletion.
void openSearchMenu();
void closeSearchMenu();

#endif // BOOKSEARCH_H
