#ifndef PHOTOEXPLORER_H
#define PHOTOEXPLORER_H

#include <QByteArray>
#include <QDialog>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "NineRowList.h"

class QLabel;

// The picture list: the pictures of the file index's "Pictures:" section
// nine to a page, each row with its name and where it lies ("/sd/..." on
// the card, "/flash/..." elsewhere). A row opens its picture; in selection
// mode (7, from the pop-up menu) rows are marked and key 10 adds them to
// the favourites. Status 8.
class PhotoExplorer : public QDialog, public NineRowList {
    Q_OBJECT

public:
    static constexpr int32_t kStatus = 8;
    static constexpr int32_t kSelectionMode = 7;

    PhotoExplorer(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~PhotoExplorer() override;

    int page() const { return currentPage; }
    int pages() const { return pageCount; }
    int index() const { return currentIndex; }
    int mode() const { return handleMode; }
    const QStringList &selection() const { return selectedPaths; }
    int selectionCount() const { return selectedCount; }
    const QString &rowPath(int i) const { return itemPaths[i]; }
    QLabel *captionLabel(int i) const { return captionLabels[i]; }
    QLabel *detailLabel(int i) const { return detailLabels[i]; }
    QLabel *markLabel(int i) const { return markLabels[i]; }
    QLabel *typeLabel(int i) const { return typeLabels[i]; }
    QLabel *pageNumberLabel() const { return pageLabel; }
    // The mark picture of row i (":/image/button6.png" and the others).
    const QString &markPicture(int i) const { return markPictures[i]; }

    // Draws page (1-based).
    void UpdatePhotoExplorerShow(int page);
    void ShowPageNumber(int current, int total);
    // Operations of the frame and the menu on the list.
    void gotoPage(int page);
    void selectForFavourite();
    // The location shown for a folder.
    static QString locationOf(const QString &folder);

public slots:
    void update_slot(int);

signals:
    void update_signal(int);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void PhotoExplorerSystemInit();
    void PhotoExplorerMenuInit();
    void PhotoExplorerLabelInit();
    void InitPhotoExplorerShow();
    void ClearPhotoExplorerShow(int hideMarks);
    void SelectPhotoExplorerItem(int row);
    void AddPhotoCollectionToFavourites();
    void PhotoExplorerMenuShow(uint8_t state, uint8_t option);
    void setMark(int row, const QString &picture);
    MarkingBar markingBar() const;

    int32_t currentIndex = 1;
    int32_t currentPage = 1;
    int32_t handleMode = 0;
    int32_t pageCount = 0;
    QPalette whitePalette;
    QLabel *returnLabel = nullptr;
    QLabel *refreshLabel = nullptr;
    QLabel *captionLabels[9] = {};
    QLabel *detailLabels[9] = {};
    QLabel *markLabels[9] = {};
    QLabel *typeLabels[9] = {};
    QString markPictures[9];
    QLabel *titleLabel = nullptr;
    QLabel *batteryLabel = nullptr;
    QLabel *sdLabel = nullptr;
    QLabel *pageLabel = nullptr;
    QLabel *photoIconLabel = nullptr;
    QLabel *confirmLabel = nullptr;
    QLabel *doneLabel = nullptr;
    QLabel *menuIconLabel = nullptr;
    QLabel *menuTextLabel = nullptr;
    QLabel *musicLabel = nullptr;
    QStringList selectedPaths;
    int32_t selectedCount = 0;
    QByteArray selectFlags;
    bool selectFlagsReady = false;
    QString itemPaths[9];
};

#endif // PHOTOEXPLORER_H
