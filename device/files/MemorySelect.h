#ifndef MEMORYSELECT_H
#define MEMORYSELECT_H

#include <QDialog>

#include <cstdint>

class QLabel;

// The choice before the file browser: the internal memory (the first row,
// key 4) or the SD card (the second row, key 12). The choice opens the file
// browser on that storage's top folder in FileBrowserWidget and remembers
// it in FileBrowserStorage; the card without a card in the slot shows the
// insert-card message instead. Key 11 closes the choice. Status 4.
class MemorySelect : public QDialog {
    Q_OBJECT

public:
    static constexpr int32_t kStatus = 4;
    static constexpr int kFlashKey = 4;
    static constexpr int kCardKey = 12;

    MemorySelect(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~MemorySelect() override;

    // Opens the browser on the card (1) or the flash (0); false when the
    // card is chosen and none is in the slot.
    bool chooseStorage(int storage);
    // Whether a card is in the slot, as the board says.
    static bool cardPresent();

public slots:
    void update_slot(int);

signals:
    void update_signal(int);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *titleLabel = nullptr;
    QLabel *flashLabel = nullptr;
    QLabel *cardLabel = nullptr;
};

#endif // MEMORYSELECT_H
