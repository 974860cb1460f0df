/*
 * Builds the list shelf and handles its passive parts: labels, faces, hiding, clearing and
 * background painting. The constructor shows a small busy marker, creates the child widgets hidden
 * and leaves the list loading to a timer. The shelf kind, taken once from the current status,
 * selects titles, sizes and the package search, while viewMode selects the page size and what
 * paintEvent draws. Calls to the outside go through the list window hooks.
 */
#include "ListWindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cstdio>

#include "BookFace.h"
#include "DeviceFont.h"
#include "DialogSettings.h"
#include "EinkGlobals.h"
#include "FileLabel.h"
#include "FrameStorageEvents.h"
#include "ListWindowHooks.h"
#include "MainTimer.h"
#include "MainWindow.h"
#include "ScreenStatus.h"
#include "ShelfLook.h"

// The index is the screen row less one, and the codes follow no order, so a key has to be looked
// up here: code 12 stands at index 2, the third row.
const int ListWindow::rowKeys[ListWindow::RowCount] = {5, 4, 12, 6, 2, 9, 8, 7, 13, 3};

namespace {

// The label is made without a picture and given one through showPicture, so that pictureOf knows
// it from the start. It stays hidden until a page needs it.
QLabel *listWindowLabel(QWidget *parent, int x, int y, int w, int h,
                        const QString &path = QString()) {
    QLabel *label = ShelfLook::picture(parent, x, y, w, h, QString());
    ListWindow::showPicture(label, path);
    label->hide();
    return label;
}

QLabel *listWindowTextLabel(QWidget *parent, int x, int y, int w, int h, int points) {
    QLabel *label = ShelfLook::text(parent, x, y, w, h, points);
    label->hide();
    return label;
}

} // namespace

ListWindow::ListWindow(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {
    ShelfLook::usePictures();
    // Must come before ShelfInit, whose steps choose their package search, titles and sizes by it.
    kind = SystemCurStatusFlag;
    qDebug() << "ListWindow Widget!";
    setWindowFlags(Qt::FramelessWindowHint);
    // Kept within 0 to 11, so a mark position outside that range still gives a marker row.
    const int row = HomeMarkPosition < 0 ? 0 : (HomeMarkPosition > 11 ? 11 : HomeMarkPosition);
    resize(34, 34);
    move(520, ShelfLook::busyMarkRowY(row));
    // The same place and size as the window itself, so the two must change together.
    UiFreshRect = FreshRect{520, ShelfLook::busyMarkRowY(row), 34, 34};
    UiFreshMode = 1;
    update();

    setPalette(ShelfLook::screenPalette(palette()));
    setAutoFillBackground(true);
    setBaseSize(600, 800);
    whiteTextPalette = ShelfLook::whiteTextPalette(palette());

    busyIconLabel = listWindowLabel(this, 0, 0, 34, 34, QStringLiteral(":/image/newemail1.png"));
    busyIconLabel->show();

    ShelfInit();
    for (int i = 0; i < 5; ++i) {
        std::fprintf(stderr, "ListWindow::SystemCurStatusFlag[%d]= %d-------------\n", i,
                     int(SystemUpStatusFlag[i]));
    }
    std::fprintf(stderr, "SystemCurStatusFlag = %d----------,SystemMenuStep = %d---\n",
                 int(SystemCurStatusFlag), int(SystemMenuStep));
    if (listWindowHooks().ensureCoverDatabases) {
        listWindowHooks().ensureCoverDatabases();
    }
    UiNeedDelayFresh = 1;
    // Handles the events already waiting before the slow list load. The timer is started
    // afterwards, so its slot cannot run inside this call.
    QCoreApplication::processEvents();
    // Naming this object as the context drops the call if the shelf is deleted within the 50 ms.
    QTimer::singleShot(50, this, &ListWindow::ListWindow_slot);
}

ListWindow::~ListWindow() {
    // Every label, cell, face and package handler is a child: the widget
    // base deletes them.
    qDebug() << "~ListWindow";
}

// The row widgets come from two steps, LabelInit and MenuInit, so clearRows may run only after
// both. MenuInit also needs whiteTextPalette, which the constructor sets earlier.
void ListWindow::ShelfInit() {
    SystemInit();
    LabelInit();
    MenuInit();
    FaceListInit();
    FaceRollInit();
}

void ListWindow::SystemInit() {
    entryCount = 0;
    curPage = 1;
    curItem = 1;
    selectMode = 0;
    selectedCount = 0;
    selectFlags.release();
    viewMode = 0;
    // The book shelf skips this and keeps packageList empty; without a search hook a package shelf
    // is empty too.
    if (kind == 6 || kind == 29 || kind == 30) {
        // The search runs now, once a shelf, before the list is drawn.
        packageList = listWindowHooks().listPackages ? listWindowHooks().listPackages(kind)
                                                     : QList<QString>();
    }
}

void ListWindow::LabelInit() {
    // Rows are 67 pixels apart. The last icon starts at 82 + 67 * 9 = 685 and ends at 729, just
    // above the bottom bar at 734.
    for (int i = 0; i < RowCount; ++i) {
        rowMarks[i] =
            listWindowLabel(this, 578, 93 + 67 * i, 22, 22, QStringLiteral(":/image/button6.png"));
        rowIcons[i] = listWindowLabel(this, 20, 82 + 67 * i, 44, 44);
        rowStorageIcons[i] = listWindowLabel(this, 555, 93 + 67 * i, 20, 20);
        rowOpenMarks[i] =
            listWindowLabel(this, 530, 93 + 67 * i, 20, 20, QStringLiteral(":/image/bookopen.png"));
    }
}

void ListWindow::MenuInit() {
    backLabel = listWindowLabel(this, 554, 746, 44, 44, ReturnImage);
    menuIconLabel =
        listWindowLabel(this, 554, 10, 44, 44, QStringLiteral(":/image/menu_white.png"));
    titleLabel = listWindowTextLabel(this, 68, 15, 300, 36, 24);
    titleLabel->setPalette(whiteTextPalette);
    titleIconLabel = listWindowLabel(this, 12, 16, 44, 44);
    titleIconLabel->setPalette(whiteTextPalette);
    switch (kind) {
    case 1:
        titleLabel->setText(tr("Book"));
        showPicture(titleIconLabel, QStringLiteral(":/image/white_bookshelf.png"));
        break;
    case 6:
        titleLabel->setText(tr("Newspaper"));
        showPicture(titleIconLabel, QStringLiteral(":/image/orvinenewspaper_black.png"));
        break;
    case 29:
        // QObject::tr looks the text up in the QObject context, not in the ListWindow one the
        // other titles use, so a translation must be entered there.
        titleLabel->setText(QObject::tr("FinanceEconomics"));
        showPicture(titleIconLabel, QStringLiteral(":/image/orvinefinance_black.png"));
        break;
    case 30:
        titleLabel->setText(tr("MyLife"));
        showPicture(titleIconLabel, QStringLiteral(":/image/orvinelife_black.png"));
        break;
    // Any other kind leaves the title and its icon empty.
    default:
        break;
    }
    batteryLabel = listWindowLabel(this, 10, 767, 44, 18, ShelfLook::batteryPicture());
    batteryLabel->setPalette(whiteTextPalette);
    sdMarkLabel = listWindowLabel(this, 350, 20, 22, 28, QStringLiteral(":/image/sd.png"));
    confirmLabel = listWindowTextLabel(this, 453, 20, 102, 30, 16);
    confirmLabel->setPalette(whiteTextPalette);
    confirmLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    confirmLabel->setText(tr("confirm"));
    doneLabel = listWindowLabel(this, 554, 18, 44, 44, QStringLiteral(":/image/done.png"));
    pageLabel = listWindowTextLabel(this, 65, 765, 200, 20, 18);
    // With the bottom bar on, paintEvent draws black behind this label, and dark text would
    // vanish.
    if (BottomBar == 1) {
        pageLabel->setPalette(whiteTextPalette);
    }
    musicMarkLabel =
        listWindowLabel(this, 400, 13, 40, 40, QStringLiteral(":/image/white_music.png"));
    for (int i = 0; i < RowCount; ++i) {
        rowCells[i] = new FileLabel(this);
        rowCells[i]->setGeometry(80, 76 + 67 * i, 365, 48);
        rowCells[i]->hide();
    }
}

void ListWindow::FaceListInit() {
    // The sizes must fit the boxes BookFace draws in: its newspaper cover box is 110 x 124 and its
    // finance and life box 85 x 85.
    const bool large = kind == 1 || kind == 6;
    const bool small = kind == 29 || kind == 30;
    // A slot is 134 pixels high, twice the 67 of a list row, so each one spans two row keys.
    for (int i = 0; i < FaceListCount; ++i) {
        detailFaces[i] = new BookFace(this, 0);
        if (large) {
            detailFaces[i]->setGeometry(20, 76 + 134 * i, 110, 124);
        } else if (small) {
            detailFaces[i]->setGeometry(30, 96 + 134 * i, 85, 85);
        }
        detailFaces[i]->hide();
        detailTitleLabels[i] = listWindowTextLabel(this, 133, 76 + 134 * i, 365, 29, 18);
        detailAuthorLabels[i] = listWindowTextLabel(this, 133, 115 + 134 * i, 365, 24, 16);
        detailTypeLabels[i] = listWindowTextLabel(this, 133, 139 + 134 * i, 70, 24, 16);
        detailSizeLabels[i] = listWindowTextLabel(this, 206, 139 + 134 * i, 100, 24, 16);
        detailStorageLabels[i] = listWindowTextLabel(this, 133, 163 + 134 * i, 365, 24, 16);
    }
}

void ListWindow::FaceRollInit() {
    const bool books = kind == 1 || kind == 6;
    const bool packages = kind == 29 || kind == 30;
    for (int i = 0; i < FaceRollCount; ++i) {
        // Faces fill the grid row by row: i = 5 gives column 2 and row 1, for books x 34 + 350 =
        // 384 and y 98 + 216 = 314.
        const int c = i % 3;
        const int r = i / 3;
        rollFaces[i] = new BookFace(this, 1);
        if (books) {
            rollFaces[i]->setGeometry(34 + 175 * c, 98 + 216 * r, 140, 176);
        } else if (packages) {
            rollFaces[i]->setGeometry(34 + 180 * c, 100 + 225 * r, 143, 203);
        }
        rollFaces[i]->hide();
        // The numbers start at y 160, level with the second row mark (93 + 67), so face 1 belongs
        // to the second screen row.
        rollNumberLabels[i] = listWindowLabel(this, 570, 160 + 67 * i, 8, 22);
        rollNumberLabels[i]->setText(QString::number(i + 1));
    }
}

void ListWindow::setFaceListSlotVisible(int i, bool shown) {
    // The casts give the list one element type, since faces and labels are different classes.
    for (QWidget *widget :
         {static_cast<QWidget *>(detailFaces[i]), static_cast<QWidget *>(detailTitleLabels[i]),
          static_cast<QWidget *>(detailAuthorLabels[i]),
          static_cast<QWidget *>(detailTypeLabels[i]), static_cast<QWidget *>(detailSizeLabels[i]),
          static_cast<QWidget *>(detailStorageLabels[i])}) {
        widget->setVisible(shown);
    }
}

void ListWindow::BookFaceHide() {
    for (int i = 0; i < FaceListCount; ++i) {
        setFaceListSlotVisible(i, false);
    }
}

void ListWindow::FaceRollHide() {
    for (int i = 0; i < FaceRollCount; ++i) {
        rollFaces[i]->hide();
        rollNumberLabels[i]->hide();
    }
}

// Empties the cells without hiding them. The row marks go only when alsoMarks is 1; any other
// value leaves them as they are.
void ListWindow::clearRows(int alsoMarks) {
    for (int i = 0; i < RowCount; ++i) {
        rowCells[i]->captionLabel->clear();
        rowCells[i]->detailLabel->clear();
        rowIcons[i]->hide();
        rowOpenMarks[i]->hide();
        if (alsoMarks == 1) {
            rowMarks[i]->hide();
        }
    }
}

void ListWindow::showPageNumber(int page, int pages) {
    pageLabel->setText(ShelfLook::pageText(page, pages));
}

void ListWindow::showPicture(QLabel *label, const QString &path) {
    label->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
    // A pixmap does not tell which file it came from, so the path is kept as a property of the
    // label.
    label->setProperty("picture", path);
}

QString ListWindow::pictureOf(const QLabel *label) {
    // A label never given a picture has no such property, which reads as an empty string.
    return label->property("picture").toString();
}

int ListWindow::entriesPerPage() const {
    // Any view mode other than 1 or 2 counts as the ten-row list.
    return viewMode == 1 ? FaceListCount : (viewMode == 2 ? FaceRollCount : RowCount);
}

void ListWindow::update_slot(int) {
    ShelfLook::refreshInFront(kind, batteryLabel, musicMarkLabel);
}

void ListWindow::SubMenuWidgetInit(int menuState, int menuParam) {
    Q_UNUSED(menuParam);
    listWindowHooks().runMenu(this, menuState);
    // Cleared once the hook returns, so no pointer to the menu is kept after it has run.
    menuwidget = nullptr;
}

void ListWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // A width below 600 means the window is still the 34 pixel marker, where this fill is clipped
    // to the window and turns it black.
    if (width() < 600 || viewMode != 0) {
        painter.fillRect(0, 0, 600, 64, Qt::black);
        if (BottomBar == 1) {
            painter.fillRect(0, 734, 600, 66, Qt::black);
        }
    }
    if (width() < 600) {
        return; // still the busy marker
    }
    if (viewMode == 0) {
        ShelfLook::paintBars(painter, 20);
    } else if (viewMode == 1) {
        // Odd k only, one line a slot: k = 1 gives y 198, k = 3 gives 332, and so on in steps of
        // 134.
        for (int k = 1; k < RowCount; k += 2) {
            painter.drawLine(20, 131 + 67 * k, 599, 131 + 67 * k);
        }
    } else if (viewMode == 2 && kind == 1) {
        painter.drawPixmap(0, 64, QPixmap(QStringLiteral(":/image/bookstack.png")));
    }
}
