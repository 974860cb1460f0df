#ifndef VIEWIMAGE_H
#define VIEWIMAGE_H

#include <QDialog>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QTimer>
#include <cstdint>

class QLabel;
class MessageDialog;

// The thumbnail pages: the pictures of the file index's "Pictures:" section
// nine to a page in a 3 x 3 grid, each cell with its thumbnail, number and
// name. Every page is drawn in two steps: the "LOADING" message first, the
// thumbnails 500 ms later; keys pressed meanwhile are dropped. Status 19.
class ViewImage : public QDialog {
    Q_OBJECT

public:
    static constexpr int32_t kStatus = 19;
    static constexpr int kLoadDelayMs = 500;

    ViewImage(QWidget *parent, int page, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ViewImage() override;

    int currentPage() const { return photocurpage; }
    int totalPages() const { return photototalpage; }
    int currentIndex() const { return photocurindex; }
    bool loadPending() const { return delayUpdateFlag != 0; }
    MessageDialog *loadingMessage() const { return loadingDialog; }
    // The path shown in cell i (0 to 8), empty for an empty cell.
    const QString &cellPath(int i) const { return imageFileInfo[i]; }
    QLabel *thumbnailLabel(int i) const { return thumbLabel[i]; }
    QLabel *captionLabel(int i) const { return nameLabel[i]; }
    QLabel *rowNumberLabel(int i) const { return rowLabel[i]; }
    QLabel *rowHintLabel(int i) const { return rowHint[i]; }
    QLabel *pageLabel() const { return pageNumberLabel; }
    QTimer *delayTimer() { return &delayTimer_; }

    // Fills the nine cells and the page indicator for page (1-based).
    void UpdateViewImageShow(int page);
    void ShowPageNumber(int page, int total);
    // Stores the pop-up menu's state bytes and shows the menu (unused).
    void ViewImageMenuShow(uint8_t state, uint8_t option);
    uint8_t menuState() const { return menuState_; }
    uint8_t menuOption() const { return menuOption_; }

    // The number of pictures in the file index now.
    static int pictureCount();

public slots:
    void delayUpdate_slot();
    void update_slot(int);
    void keyPressEvent(QKeyEvent *event) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ViewImageInit();
    void ViewImageSystemInit();
    void ViewImageMenuInit();
    void ViewImageLabelInit();
    void ViewImageDelayShow();
    void ViewImageShow();
    void ClearViewImageShow(bool hideRowHints);
    void chooseCell(int n);
    void endKey(bool delayFresh);

    int32_t photocurpage = 1;
    int32_t photototalpage = 0;
    int32_t photocurindex = 0;
    QString imageFileInfo[9];
    uint8_t delayUpdateFlag = 0;
    MessageDialog *loadingDialog = nullptr;
    QPalette whitePalette;
    QTimer delayTimer_;
    uint8_t menuState_ = 0;
    uint8_t menuOption_ = 0;
    QImage failureImage_;

    QLabel *photoIconLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QLabel *sdLabel = nullptr;
    QLabel *musicLabel = nullptr;
    QLabel *refreshLabel = nullptr;
    QLabel *listCaptionLabel = nullptr;
    QLabel *listHintLabel = nullptr;
    QLabel *thumbLabel[9] = {};
    QLabel *numberLabel[9] = {};
    QLabel *nameLabel[9] = {};
    QLabel *rowLabel[9] = {};
    QLabel *rowHint[9] = {};
    QLabel *batteryLabel = nullptr;
    QLabel *pageNumberLabel = nullptr;
    QLabel *returnLabel = nullptr;
};

#endif // VIEWIMAGE_H
