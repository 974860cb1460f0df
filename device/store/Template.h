#ifndef TEMPLATE_H
#define TEMPLATE_H

#include "StorePageModel.h"
#include "StoreTextBox.h"

#include <QDialog>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QString>

class ImageBoxLabel;
class JButton;
class MessageDialog;
class QFile;
class QKeyEvent;
class QLabel;
class StoreRequest;

// One download that a store window started: its client, the ".temp" file
// the body goes to, where the file lands and what it must be.
struct TemplateDownload {
    StoreRequest *client = nullptr;
    QFile *file = nullptr;
    QString tempPath;
    QString finalPath;
    QString fileName;
    qint64 expectedSize = 0;
    // The 32 lower-case hex digits of the page's "full-md5"; empty when the
    // page gave none in that form.
    QString md5;
    bool aborted = false;
    bool tempExisted = false;
    // The answer's HTTP status; 0 until its header came.
    int status = 0;
};

// The store window: a full-screen dialog that shows one store page. It
// loads the page (online the opener has loaded it), builds it item by item
// through the page model, marks the focused item and shows the key
// pictures; the device keys then act on the page. A window never loads a
// second page: to open one it emits destory_signal() with the address and
// its opener replaces it.
class Template : public QDialog, public StorePageModel {
    Q_OBJECT

public:
    explicit Template(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // The batch form: a hidden window that asks the store for this device's
    // batch-download list, downloads every listed item and closes once the
    // last download has ended.
    enum BatchForm { Batch };
    explicit Template(BatchForm);
    ~Template() override;

    // Dresses an item's button from the item record: alignment, underline,
    // font and geometry, colours, text, picture, link, key and type. On a
    // package page the long-text item fills the text box and its picture
    // item is set at the head of that text.
    void composeItem(JButton *button, ItemInfo *item);
    // Fits the text box to whole lines of the font inside the rectangle
    // (inclusive corners), fills it and returns the page count.
    int layoutTextBox(const QFont &font, int left, int top, int right, int bottom);
    int countTextPages();
    // Change the long text's point size by the step (1 to 19).
    void enlargeTextFont(int step);
    void reduceTextFont(int step);

    // Stores what was typed into the input field at the widget index (form
    // value, log-in text, form-values entry) when accepted, then moves the
    // focus on to the next field either way.
    void storeFormInput(int index, bool accepted, const QString &typed);

    // Writes the text (GB18030) to the file, making its folder.
    static void writeTextFile(const QString &text, const QString &path);
    // The picture a page names: a compiled-in one online, one of the
    // unpacked package otherwise.
    static QString storeImageName(const QString &name);
    // Where a page's base64 pictures are decoded: a folder of the store's
    // own, emptied with the store.
    static QString pictureCacheFolder();

    // The previous page back after a download that could not start: its
    // message, the saved page set restored and the page rebuilt.
    void restorePreviousPage();

    // Times of the download's watchdog, of the cancel after a status other
    // than 200, of the return to the previous page after a download, and
    // of the store's timed notices (-1: the notice kind's own time); tests
    // scale them.
    static int downloadWatchdogMs;
    static int statusCancelMs;
    static int returnDelayMs;
    static int noticeMs;

    // The downloads still running, by request id, and the last text a
    // download showed.
    QHash<int, TemplateDownload *> downloads;
    QString downloadMessage;
    QString currentDownloadPath;
    // The starter found a ".temp" of an earlier try (and removed it).
    bool staleTempFound = false;
    // Downloads this window sent to the server.
    int downloadStarts = 0;
    // The batch form's list request failed.
    bool batchFetchFailed = false;

    // Whether this window shows a page of a store package.
    static bool packagePage();

    // The focus frame of the focused image box, grown by 4 pixels a side.
    void focusRect(int *x, int *y, int *width, int *height);

    ImageBoxLabel *focusFrame = nullptr;
    QLabel *upImage = nullptr;
    QLabel *downImage = nullptr;
    QLabel *doneImage = nullptr;
    QLabel *returnImage = nullptr;
    QLabel *freshImage = nullptr;
    QLabel *zoomInImage = nullptr;
    QLabel *zoomOutImage = nullptr;
    MessageDialog *downloadDialog = nullptr;
    QFile *downloadTargetFile = nullptr;
    QPalette pagePalette;
    // The item colour pagePalette was made for.
    QString paletteColour;
    float pageHeight = 0;
    int32_t magnityMode = 0;
    QString longText;
    QFont pagerFont;
    int32_t pageCount = 0;
    QRect MyPager_Rect;
    int32_t currentPage = 0;
    JButton *longTextLabel = nullptr;
    StoreTextBox *textBox = nullptr;
    QVector<int32_t> rowWidths;
    QFont itemFont;
    QString textContent;
    int32_t downloadRequestId = 0;
    // Form input runs on every page.
    int32_t formInputEnabled = 0;
    // A package page's first build, which a key pressed stops.
    bool buildStoppable = false;
    QFont rectFonts[RectLimit];

signals:
    void destory_signal(QString address);

public slots:
    void slot_enterReadBook();
    void slot_cancelDownload();
    void slot_closeMy_MsgWidget();
    void MousePressEvent();
    void Close();
    void RadioSelect();
    void updateLable(int);
    void inputText(int);
    void submitLink(int);
    void downloadFile();
    void cancelDownload();
    void httpRequestFinished(int id, bool error);
    void readResponseHeader(int status);
    void updateDataReadProgress(int, int);
    void closeSSDownLoad();
    int GetIdIndex(int direction, QString id);
    int GetHashIdIndex(int kind, QString id);
    void rtcDownloadList();
    void rtcInitDownoadJason(QString address, QString name);
    void rtcMain();
    void slot_MypagerPre();
    void slot_MypagerNext();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // A page window covers the screen: its first picture is a full update,
    // whatever area a message before it left to refresh.
    void showEvent(QShowEvent *event) override;
    void runDownloadList() override;
    bool buildStops() override;
    void buildTextItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildTopBottomListItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildLeftRightListItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildTextDownItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildDownloadItem(const QString &url, const QString &fileName) override;
    void buildCurveListItem() override;
    void buildImageItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildRadioGroupItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildSelectItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildInputItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildSubmitItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildMenuItem(int firstEntry, int lastEntry, int firstWidget) override;
    void buildRectItem(int firstWidget) override;
    void buildLineItem() override;
    void buildImageBoxItem() override;

private:
    void finishDownload(int id, bool error);
    void cancelRequest(int id);
    void dropDownload(TemplateDownload *download, bool removeTemp);
    void countBatchEnd(bool failed);
    void abortDownloads();
    // Shows a store notice of the kind with the text, modally.
    void showNotice(int kind, const QString &text);
    // Fetches StoreUrl and shows the answer in a new store window; false
    // when the fetch failed.
    bool fetchAndOpen();
    void returnToPreviousPage();
    void restorePageSet();
    // The key endings: the next refresh waits for the panel, or nothing.
    void finishKey();
    void releaseKey();
    void onlineKey(int key);
    // Repaints the whole page with a full update.
    void repaintPage();
    // Makes the address the current page and asks the opener for it (only
    // when the item has a link of its own).
    void openOnlineLink(const QString &address, const QString &link);
    void packageKey(int key);
    void openMenu();
    void closeMenu();
    void submitForm();
    // Unpacks the linked page of the open package and asks the opener for
    // it.
    void openPackageLink(const QString &address);
    // Extracts the first package member named like the name's file part
    // below the store folder; false when the package has none.
    bool extractPackageMember(const QString &name);
    void leaveUnboundPage(int key);
    void moveFocus(bool down);
    int buttonOfKey(int key) const;
    JButton *itemButton(int index) const;
    // The rows of a list item that fit the row and widget tables.
    int rowsThatFit(int firstWidget) const;
    int lastEntryOf(int lastEntry) const;
    QLabel *keyPicture(const char *resource, int x, int y, int size);
    void markInitialFocus();
    // What the page does once all its items are built.
    void finishBuild();
    // Goes on with a package page's build that a key stopped, once the
    // key is answered and the page still shows.
    void resumeBuild();
    void showPackagePicture(JButton *button, const ItemInfo &item);
    // The package's pictures this page decoded, by member name and size: a
    // picture that many items name is unpacked and decoded once, and all
    // of them show the one copy.
    QHash<QString, QPixmap> packagePictures;
    // What the page's decoded pictures hold; past PackagePictureBytes a
    // further picture is not decoded and its item stays white.
    qint64 packagePictureBytes = 0;
    static constexpr qint64 PackagePictureBytes = qint64(24) << 20;
    // A long text is laid out whole in its box, some fifty bytes a
    // character, and again at each zoom step: a text past this many
    // characters (a book of some 250 pages) is shown up to it, and a last
    // line says the rest is left out.
    static constexpr int LongTextLimit = 512 * 1024;
    // How often a stopped build looks whether its key is answered.
    static constexpr int ResumeBuildMs = 20;
    // The rows of a top-bottom or left-right list: names and coordinates of
    // its "#list#" entries (and the widths of its "#ls#" entries when
    // widths is given), 20 at most each.
    // Makes the buttons of a list item's rows from the widget index on.
    void makeListRows(int firstWidget, int rows);
    int readListRows(int firstEntry, int lastEntry, int32_t *coordinates, int32_t *widths,
                     int *widthCount);
    QString inlineImageTag() const;
};

#endif // TEMPLATE_H
