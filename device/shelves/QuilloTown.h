#ifndef QUILLOTOWN_H
#define QUILLOTOWN_H

#include <QPalette>
#include <QWidget>

class FileLabel;
class QLabel;

// The book-town screen of the home item: the four stores of the service
// (book store, newspaper store, finance, life), each a picture beside a
// captioned row; the side key of a row opens its store over the screen,
// the back key closes it.
class QuilloTown : public QWidget {
    Q_OBJECT

public:
    static constexpr int StoreCount = 4;
    // The screen's status value.
    static constexpr int Status = 26;

    explicit QuilloTown(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~QuilloTown() override;

    QLabel *titleLabel = nullptr;
    QLabel *logoLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *sdMarkLabel = nullptr;
    QLabel *backLabel = nullptr;
    QLabel *refreshLabel = nullptr;
    QLabel *musicMarkLabel = nullptr;
    QLabel *storeIcons[StoreCount] = {};
    FileLabel *storeRows[StoreCount] = {};

signals:
    void update_signal(int code);

public slots:
    void update_slot(int code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void LabelInit();
    void StoreRowsInit();
    void handleKey(int key);

    QPalette whiteTextPalette;
};

#endif // QUILLOTOWN_H
