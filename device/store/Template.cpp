/*
 * Shows one store page as a dialog and carries out what its keys and buttons ask. The constructor
 * runs the item loop, whose build overrides fill the shared currentItem and hand it with a new
 * button to composeItem(); finishBuild() then sets the focus and the key pictures. Keys go through
 * keyPressEvent() to onlineKey() or, for pages out of a package, packageKey(). Running downloads
 * are kept by request id, so a late timer finds nothing once its download has ended. Globals such
 * as StoreUrl, the current and previous link and the form values carry state from one window to
 * the next.
 */
#include "Template.h"
#include "Base64Coder.h"
#include "BoundedWork.h"
#include "CoverFileInfo.h"
#include "DeviceControl.h"
#include "DevicePaths.h"
#include "DeviceRoot.h"
#include "EinkGlobals.h"
#include "FileInfoManage.h"
#include "FileInfoRecord.h"
#include "FileOpenInfoHandle.h"
#include "FreeSpace.h"
#include "HttpWindow.h"
#include "ImageBoxLabel.h"
#include "InputMenu.h"
#include "JButton.h"
#include "KXQtPictureReader.h"
#include "MainTimer.h"
#include "Md5Context.h"
#include "MessageDialog.h"
#include "ScreenStatus.h"
#include "StorePackageGlobals.h"
#include "StorePackageUnpacker.h"
#include "StorePageGlobals.h"
#include "StoreRequest.h"
#include "StoreTextBox.h"
#include "rtcDnldFunc.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Made by the toolkit's resource compiler from data/store/store.qrc.
int qInitResources_store();

namespace {

// The window's key pictures and where they stand.
struct TemplateKeyPicture {
    const char *resource;
    int x;
    int y;
    // Used for width and height alike, so the pictures are square.
    int size;
};
const TemplateKeyPicture TemplateFreshPicture = {":/image/fresh.png", 554, 10, 44};
const TemplateKeyPicture TemplateReturnPicture = {":/image/return.png", 554, 736, 44};
const TemplateKeyPicture TemplateUpPicture = {":/image/up.png", 570, 284, 40};
const TemplateKeyPicture TemplateDownPicture = {":/image/down.png", 570, 351, 40};
const TemplateKeyPicture TemplateDonePicture = {":/image/done1.png", 570, 415, 40};
const TemplateKeyPicture TemplateZoomInPicture = {":/image/zoomin.png", 544, 479, 40};
const TemplateKeyPicture TemplateZoomOutPicture = {":/image/zoomout.png", 544, 548, 40};

// Rows of a top-bottom or left-right list item.
constexpr int TemplateListRowLimit = 20;

// The family of package page items that name none.
const char TemplatePackageFamily[] = "msyh";

// The one measure of a text line for the pager. Box heights and page heights are whole multiples
// of it, so a place that measured lines in another way would cut a line at a page's edge.
int templateLineHeight(const QFont &font) {
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent() + 1;
}

// The alignment of the composer's two-digit code: tens the horizontal word
// (left, center, right), units the vertical one (bottom, center, top).
Qt::Alignment templateAlignment(int code) {
    // The second column holds Qt's alignment flags added up: code 11 gives 0x41, which is
    // AlignLeft (0x01) with AlignBottom (0x40). A code the table lacks, such as 0 for an item with
    // neither word, ends in AlignCenter.
    static const struct {
        int code;
        int alignment;
    } table[] = {{11, 0x41}, {12, 0x81}, {13, 0x21}, {21, 0x44}, {22, 0x84}, {23, 0x24},
                 {31, 0x42}, {32, 0x82}, {33, 0x22}, {1, 0x01},  {2, 0x04},  {3, 0x02}};
    for (const auto &row : table) {
        if (row.code == code)
            return Qt::Alignment(row.alignment);
    }
    return Qt::AlignCenter;
}

// The words are looked for inside the text and in order, so the first hit decides. "Center"
// against left, center, right gives 2; a text with none of them gives 0.
int templateWordDigit(const QString &word, const char *first, const char *second,
                      const char *third) {
    if (word.contains(QLatin1String(first), Qt::CaseInsensitive))
        return 1;
    if (word.contains(QLatin1String(second), Qt::CaseInsensitive))
        return 2;
    if (word.contains(QLatin1String(third), Qt::CaseInsensitive))
        return 3;
    return 0;
}

// A form field family: the word its field names contain, its form value,
// and whether typing shows stars.
struct TemplateFormFamily {
    const char *word;
    // Points at the global itself: storeFormInput() and buildInputItem() write through it, and the
    // queries built by submitLink() read the same variable.
    QString *value;
    bool masked;
};

// The family of a field name: the first whose word it contains ("username"
// and "regtname" are looked for before "name"); null for none.
// An account value as it goes into a log-in query. Typed values are kept
// percent-encoded already and pass unchanged; a value the page preset (its
// UTF-8 bytes held as Latin-1) is encoded here, so that no "&", "=", "#" or
// blank in a password can end it or add another field.
QString templateQueryValue(const QString &value) {
    // The "%" is left out of the encoding: a preset "a&b" becomes "a%26b", and a typed value that
    // is "a%26b" already stays as it is instead of becoming "a%2526b".
    return QString::fromLatin1(value.toLatin1().toPercentEncoding("%"));
}

// Order decides between words that overlap: "nickname" contains both "nick" and "name" and goes to
// the first. A new word that contains a shorter one already in the table must stand before it, or
// it is never reached.
const TemplateFormFamily *templateFormFamily(const QString &field) {
    static const TemplateFormFamily families[] = {
        {"nick", &FormNickValue, false},           {"username", &FormUserNameValue, false},
        {"password", &FormPasswordValue, true},    {"conform", &FormConformValue, false},
        {"regtname", &FormRegtNameValue, false},   {"regtword1", &FormRegtWord1Value, true},
        {"regtword2", &FormRegtWord2Value, true},  {"address", &FormAddressValue, false},
        {"zipcode", &FormZipcodeValue, false},     {"receiver", &FormReceiverValue, false},
        {"telephone", &FormTelephoneValue, false}, {"mobile", &FormMobileValue, false},
        {"email", &FormEmailValue, false},         {"time", &FormTimeValue, false},
        {"lever", &FormLeverValue, false},         {"subject", &FormSubjectValue, false},
        {"review", &FormReviewValue, false},       {"name", &FormNameValue, false},
        {"author", &FormAuthorValue, false},       {"type", &FormTypeValue, false},
        {"keyword", &FormKeywordValue, false},     {"price1", &FormPrice1Value, false},
        {"price2", &FormPrice2Value, false},
    };
    for (const TemplateFormFamily &family : families) {
        if (field.contains(QLatin1String(family.word), Qt::CaseInsensitive))
            return &family;
    }
    return nullptr;
}

// Page texts are the document's bytes one to a character.
QByteArray templateBytes(const QString &text) {
    // Fits only texts that still hold one byte a character: anything above U+00FF has no Latin-1
    // form and would be replaced. Text already decoded from UTF-8 must not come through here.
    return text.toLatin1();
}

// A list row's name: the part of its key after the last "-", as UTF-8.
QString templateRowName(const QString &key) {
    // A key without "-" gives -1 for the position, and the added 1 turns that into 0, so the whole
    // key becomes the name.
    return QString::fromUtf8(templateBytes(key.mid(key.lastIndexOf(QLatin1Char('-')) + 1)));
}

} // namespace

// Asks the global at each call instead of keeping the answer from the construction, so code that
// runs after a status change may get another one.
bool Template::packagePage() {
    return SystemCurStatusFlag == 6;
}

Template::Template(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    // Naming the pictures pulls them out of the static library.
    static const int storePictures = qInitResources_store();
    Q_UNUSED(storePictures);
    setWindowFlags(Qt::FramelessWindowHint);
    setBaseSize(600, 800);
    // Only package pages have the text box and the pager. All of this must stand before the item
    // loop, because buildTextItem() shows the box and composeItem() lays the long text out in it.
    if (packagePage()) {
        pageHeight = 0;
        magnityMode = 0;
        pageCount = 0;
        currentPage = 0;
        longText = QStringLiteral("");
        MyPager_Rect = QRect(QPoint(0, 0), QPoint(99, 99));
        textBox = new StoreTextBox(this);
        textBox->setReadOnly(true);
        textBox->hide();
        // Kind 0 marks both saved records as not yet seen. composeItem() and layoutTextBox() test
        // for kind 1 and 2 to learn whether the long text or its picture has come, and a positive
        // Lable_y left over would move the text area.
        for (ItemInfo *saved : {&myTextInfo, &myTmpInfo}) {
            saved->Lable_x = saved->Lable_y = saved->Lable_w = saved->Lable_h = 0;
            saved->kind = 0;
        }
    }
    // The window and its buttons start from this one palette. composeItem() recolours the same
    // copy for an item of another colour and compares it with the window's to see whether a button
    // needs a palette of its own.
    pagePalette = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pagePalette.setBrush(group, QPalette::Window, QBrush(Qt::white));
        pagePalette.setBrush(group, QPalette::WindowText,
                             QBrush(QColor(QStringLiteral("#000000"))));
        pagePalette.setBrush(group, QPalette::Button, QBrush(Qt::white));
        pagePalette.setBrush(group, QPalette::ButtonText, QBrush(Qt::black));
    }
    setPalette(pagePalette);
    SlotpressBusy = 0;
    // A page window downloads one file at a time, whatever batch ran before.
    g_batchDownloadState = 0;
    // Online the opener has fetched and loaded the page already.
    if (StoreOnlineFlag != 1) {
        loadStorePageJson();
        freshImage = keyPicture(TemplateFreshPicture.resource, TemplateFreshPicture.x,
                                TemplateFreshPicture.y, TemplateFreshPicture.size);
        returnImage = keyPicture(TemplateReturnPicture.resource, TemplateReturnPicture.x,
                                 TemplateReturnPicture.y, TemplateReturnPicture.size);
    }
    // Comes after the page is loaded and before the loop: the loop needs the counts at 0 and a
    // fresh item record, as the builders write at those counts and through currentItem.
    resetPageItems();
    // A package page of many pictures takes seconds to build on the
    // board: a key pressed meanwhile stops it before the next item, is
    // answered on what is built (back leaves the page), and the build then
    // goes on.
    buildStoppable = packagePage() && StoreOnlineFlag != 1;
    // The virtual builders resolve to this class's overrides although the object is still being
    // constructed, since its bases are complete by now. Overrides of a class derived from this one
    // would not be called from here.
    if (runItemLoop()) {
        buildStoppable = false;
        finishBuild();
    } else {
        // A timer of 0 ms runs only once the event loop is back, so the window can be shown and
        // the waiting key answered before the build goes on.
        QTimer::singleShot(0, this, &Template::resumeBuild);
    }
}

// Asked by the item loop before each item. With buildStoppable off, as on online pages and in a
// batch, the loop runs to its end whatever keys wait.
bool Template::buildStops() {
    return buildStoppable && BoundedWork::pressWaiting();
}

void Template::resumeBuild() {
    // A page built again meanwhile (the previous page restored) was built
    // whole.
    if (!buildStoppable || !isVisible())
        return;
    // The press has not been taken yet, so building on would stop again before the next item.
    // Waiting ResumeBuildMs gives the event loop time to deliver it.
    if (BoundedWork::pressWaiting()) {
        QTimer::singleShot(ResumeBuildMs, this, &Template::resumeBuild);
        return;
    }
    // False means another key stopped the loop after some items. The next call starts at the item
    // left in itemFirstEntry, so no item is built twice or skipped.
    if (!continueItemLoop()) {
        QTimer::singleShot(0, this, &Template::resumeBuild);
        return;
    }
    buildStoppable = false;
    finishBuild();
    UiFreshMode = 0;
    // Curves, lines and rectangles are drawn by paintEvent() and have no widgets of their own, so
    // those added since the first paint need a repaint to be seen.
    update();
}

void Template::finishBuild() {
    // A download that could not start says why; the page it was chosen
    // from comes back.
    if (downloadOutcome > 0)
        restorePreviousPage();
    // Runs after a possible return to the previous page, so the focus, the pictures and the frame
    // below belong to the page that is finally shown, not to the one whose download failed.
    markInitialFocus();
    if (imageBoxCount != 0) {
        upImage = keyPicture(TemplateUpPicture.resource, TemplateUpPicture.x, TemplateUpPicture.y,
                             TemplateUpPicture.size);
        downImage = keyPicture(TemplateDownPicture.resource, TemplateDownPicture.x,
                               TemplateDownPicture.y, TemplateDownPicture.size);
        doneImage = keyPicture(TemplateDonePicture.resource, TemplateDonePicture.x,
                               TemplateDonePicture.y, TemplateDonePicture.size);
        // Must run before the frame is made: it fills the four values the constructor call below
        // takes.
        focusRect(&focusFrameX, &focusFrameY, &focusFrameWidth, &focusFrameHeight);
        focusFrame =
            new ImageBoxLabel(this, focusFrameX, focusFrameY, focusFrameWidth, focusFrameHeight);
        focusFrame->show();
    }
    // magnityMode is set by buildTextItem() when the page holds an enlargeable text, so this can
    // be asked only after the build has ended.
    if (packagePage() && magnityMode == 1) {
        zoomInImage = keyPicture(TemplateZoomInPicture.resource, TemplateZoomInPicture.x,
                                 TemplateZoomInPicture.y, TemplateZoomInPicture.size);
        zoomOutImage = keyPicture(TemplateZoomOutPicture.resource, TemplateZoomOutPicture.x,
                                  TemplateZoomOutPicture.y, TemplateZoomOutPicture.size);
    }
    formInputEnabled = 1;
}

void Template::showEvent(QShowEvent *event) {
    UiFreshMode = 0;
    QDialog::showEvent(event);
    // A text box shown for the first time lays its text out again at its
    // width alone, without the page height: the long text's pages come
    // back, so that its first page ends on a whole line as after a zoom.
    if (textBox && !textBox->isHidden() && pageHeight > 0)
        pageCount = countTextPages();
}

Template::~Template() {
    // Comes first, while the window is still whole: the downloads own files and clients that are
    // children of this window, and their ".temp" files have to be removed from the disk as well.
    abortDownloads();
    if (packagePage()) {
        delete textBox;
        textBox = nullptr;
        for (ItemInfo *saved : {&myTextInfo, &myTmpInfo}) {
            saved->Lable_x = saved->Lable_y = saved->Lable_w = saved->Lable_h = 0;
            saved->kind = 0;
        }
    }
    // submitLink() sets the pointer back to null when it is done, so a value here means its notice
    // is still alive.
    if (StoreMessageWidget) {
        delete StoreMessageWidget;
        StoreMessageWidget = nullptr;
    }
    // Labels not deleted here are children of the window and go with it in the base class's
    // destructor.
    if (StoreOnlineFlag == 0 && imageBoxCount != 0) {
        delete upImage;
        delete downImage;
        delete doneImage;
        delete focusFrame;
    }
    // Close() may have deleted these already; it leaves null in each slot, and deleting null does
    // nothing. The second bound guards the table should the count ever pass it.
    for (int i = 0; i < widgetCount && i < WidgetLimit; ++i) {
        delete itemWidgets[i];
        itemWidgets[i] = nullptr;
    }
    currentItem.reset();
}

// The new label belongs to the window through its parent. One left unkept would still be freed
// with the window, but could no longer be hidden or deleted by name.
QLabel *Template::keyPicture(const char *resource, int x, int y, int size) {
    auto *label = new QLabel(this);
    label->setGeometry(x, y, size, size);
    label->setPixmap(QPixmap(QString::fromLatin1(resource)));
    label->show();
    return label;
}

void Template::markInitialFocus() {
    // Ordinals start at 1 and follow the map's key order, so ids "0203" and "0101" become 2 and 1.
    // GetIdIndex() relies on 0 being free to mean that nothing was found.
    int ordinal = 1;
    for (auto it = focusIds.constBegin(); it != focusIds.constEnd(); ++it)
        focusIdsByOrdinal.insert(ordinal++, it.key());
    focusId = initialFocusId;
    // A page with fewer than two focusable items has nothing to move the
    // focus between; an id that names no item marks nothing.
    if (focusIds.size() < 2)
        return;
    // An image item with an id stands in both maps: its strip in imageFocusIds, its picture in
    // focusIds. Asking the image map first marks the strip by inverting it and leaves the picture
    // alone.
    if (imageFocusIds.contains(focusId)) {
        if (auto *button = qobject_cast<JButton *>(itemWidgets[GetHashIdIndex(1, focusId)]))
            button->inverted = true;
    } else if (focusIds.contains(focusId)) {
        if (auto *button = qobject_cast<JButton *>(itemWidgets[GetHashIdIndex(2, focusId)]))
            button->focused = true;
    }
}

// The frame stands 4 pixels outside the box on each side: a box at x 50 with width 100 gives x 46
// and width 108. For a focus outside the table the four outputs keep their old values, so callers
// should have them set.
void Template::focusRect(int *x, int *y, int *w, int *h) {
    if (focusedBox < 0 || focusedBox >= BoxLimit)
        return;
    const StoreImageBox &box = imageBoxes[focusedBox];
    *x = box.x - 4;
    *y = box.y - 4;
    *w = box.width + 8;
    *h = box.height + 8;
}

// Turns the item record into a visible button: alignment, font and place first, then palette,
// text, picture, link and key. On package pages kind 1 is the long text and kind 2 the picture
// that goes with it. The two may come in either order, so each saves its record and adjusts the
// shared area to the other if that one came before. The item record is the caller's and may be
// reused for the next button as soon as this returns.
void Template::composeItem(JButton *button, ItemInfo *item) {
    const bool package = packagePage();
    alignCode = 0;
    // Builds the two-digit code: "left" with "top" gives 10 * 1 + 3 = 13, which the table turns
    // into left and top.
    alignCode = 10 * templateWordDigit(alignWord, "left", "center", "right") +
                templateWordDigit(valignWord, "bottom", "center", "top");
    item->alignment = int(templateAlignment(alignCode));
    button->setAlignment(Qt::Alignment(item->alignment));
    button->underlined = item->hasLine != 0;

    // 75 and 50 are QFont's bold and normal weights. Only the exact word "bold" counts here; any
    // other decoration gives the normal weight.
    QFont font(item->fontType, item->fontSize, decorationWord == QLatin1String("bold") ? 75 : 50,
               false);
    // QRect takes two corners that both belong to it, hence the 1 taken off: x 10 with width 100
    // ends at 109.
    const QRect itemRect(
        QPoint(item->Lable_x, item->Lable_y),
        QPoint(item->Lable_x + item->Lable_w - 1, item->Lable_y + item->Lable_h - 1));
    // Outside a package the kinds play no part: each item stretches its contents to its rectangle,
    // and an item without a font name keeps the button's own font.
    if (!package) {
        if (!item->fontType.isEmpty())
            button->setFont(font);
        button->setScaledContents(true);
        button->setGeometry(itemRect);
    } else if (item->kind == 1) {
        myTextInfo = *item;
        pagerFont = item->fontType.isEmpty()
                        ? QFont(QString::fromLatin1(TemplatePackageFamily), item->fontSize, 50)
                        : font;
        button->setFont(pagerFont);
        if (item->fontType.isEmpty())
            button->setScaledContents(true);
        else
            button->setWordWrap(true);
        // MyPager_Rect is the area zooming and page turns work in later. When the picture came
        // first and stands higher, the area starts at the picture's top, so that picture and text
        // flow as one document.
        MyPager_Rect = itemRect;
        if (myTmpInfo.Lable_y > 0 && myTmpInfo.Lable_y < item->Lable_y)
            MyPager_Rect.setTop(myTmpInfo.Lable_y);
        button->setGeometry(MyPager_Rect);
    } else if (item->kind == 2) {
        myTmpInfo = *item;
        if (myTextInfo.kind == 1 && textBox) {
            const int lineHeight = templateLineHeight(pagerFont);
            // Counts whole lines and leaves one line's height free: 400 pixels at 30 a line give
            // (400 - 30) / 30 = 12. The count is taken before the top edge moves below, so it
            // rests on the height of the text's own area.
            const int lines = (MyPager_Rect.height() - lineHeight) / lineHeight;
            if (myTmpInfo.Lable_y < MyPager_Rect.top())
                MyPager_Rect.setTop(myTmpInfo.Lable_y);
            textBox->setGeometry(
                QRect(QPoint(MyPager_Rect.left(), myTmpInfo.Lable_y),
                      QPoint(MyPager_Rect.right(),
                             myTmpInfo.Lable_y + lines * lineHeight + myTmpInfo.Lable_h - 1)));
            textBox->setWordWrapMode(QTextOption::WordWrap);
            // Setting the picture's markup replaces the whole document; the long text is then
            // appended as what follows the picture. The other order would wipe out the text.
            textBox->setHtml(inlineImageTag());
            textBox->append(longText);
        }
    } else {
        if (item->fontType.isEmpty()) {
            button->setFont(QFont(QString::fromLatin1(TemplatePackageFamily), item->fontSize, 50));
            button->setScaledContents(true);
        } else {
            button->setFont(font);
            button->setWordWrap(true);
        }
        button->setGeometry(itemRect);
    }

    // Items mostly share a colour: the palette is made again only when the
    // colour changes, and a button of the window's own colours inherits them.
    if (item->fontColor != paletteColour || paletteColour.isNull()) {
        paletteColour = item->fontColor;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            pagePalette.setBrush(group, QPalette::Window, QBrush(Qt::white));
            pagePalette.setBrush(group, QPalette::WindowText, QBrush(QColor(item->fontColor)));
        }
    }
    // A button that was given a palette once keeps it, so it must be set again even when the
    // colour is back to the window's. A button without one takes the window's palette by itself.
    if (pagePalette != palette() || button->testAttribute(Qt::WA_SetPalette))
        button->setPalette(pagePalette);

    if (!item->content.isEmpty()) {
        button->setWordWrap(true);
        if (package && item->kind == 1) {
            // The long text goes into the shared text box, not onto the button. It is cut at
            // LongTextLimit because the whole text is laid out at each zoom step, and the added
            // line tells the reader that something is left out.
            longText = item->content;
            if (longText.size() > LongTextLimit) {
                longText.truncate(LongTextLimit);
                longText += QStringLiteral("\n\n[The rest of this text is too long to show.]");
            }
            // The count and the current page are set together: packageKey() compares the two to
            // decide whether a page turn is allowed.
            currentPage = 1;
            pageCount = layoutTextBox(QFont(pagerFont), MyPager_Rect.left(), MyPager_Rect.top(),
                                      MyPager_Rect.right(), MyPager_Rect.bottom());
            longTextLabel = button;
        } else {
            button->setText(item->content);
        }
    }
    itemFont = QFont(item->fontType, item->fontSize, 50);
    // A picture of kind 2 is shown inside the text box through inlineImageTag(), so nothing is put
    // on its button. For other items a text beside the picture chooses setAppearance(), which
    // takes both.
    if (item->kind != 2) {
        if (!item->image.isEmpty()) {
            if (!item->text.isEmpty())
                button->setAppearance(QFont(itemFont), item->fontColor, item->text,
                                      QString::fromLatin1(templateBytes(item->image)));
            else if (package)
                showPackagePicture(button, *item);
            else
                button->setPixmap(QPixmap::fromImage(
                    KXQtPictureReader::readFile(QString::fromLatin1(templateBytes(item->image)))));
        }
        // Only an item with a link overwrites the button's link and is connected to
        // MousePressEvent(). Builders use this: they clear item.link and set button->link
        // themselves when a press is to do something else, as for a radio option or a submit
        // button.
        if (!item->link.isEmpty()) {
            button->link = item->link;
            connect(button, &JButton::release_signal, this, &Template::MousePressEvent);
        }
    }
    button->keyCode = item->keyCode;
    button->show();
    button->type = StoreItemType;
}

void Template::showPackagePicture(JButton *button, const ItemInfo &item) {
    // A stretched picture is decoded at its item's size: a picture of the
    // camera's size stands on the panel at a tenth of its pixels, and the
    // label then shows it as it is, without a scaled copy of its own.
    const QSize box = button->hasScaledContents() ? button->size() : QSize();
    // Name and size together form the key, since the cached pixmap is already scaled: the same
    // picture at 100x80 and at 50x40 has two entries. A button that does not stretch gives the
    // invalid size, written as -1x-1.
    const QString key = item.image + QStringLiteral("|%1x%2").arg(box.width()).arg(box.height());
    const auto found = packagePictures.constFind(key);
    if (found != packagePictures.constEnd()) {
        button->setScaledContents(found->size() != box);
        button->setPixmap(*found);
        return;
    }
    QPixmap pixmap;
    // The sum is compared before decoding, so the picture that crosses the limit is still shown
    // and the ones after it stay blank.
    if (packagePictureBytes < PackagePictureBytes) {
        extractPackageMember(item.image);
        const QString extension =
            item.image.mid(item.image.lastIndexOf(QLatin1Char('.')) + 1).toLower();
        // The file name's ending picks the decoder, in lower case, so "A.PNG" is read as PNG. An
        // ending outside the four rows leaves the picture null and the button empty.
        static const struct {
            const char *extension;
            const char *format;
        } formats[] = {{"jpg", "JPG"}, {"png", "PNG"}, {"bmp", "BMP"}, {"gif", "GIF"}};
        QImage picture;
        for (const auto &row : formats) {
            if (extension == QLatin1String(row.extension) && !g_packageImage.isEmpty()) {
                KXQtPictureReader reader(g_packageImage, row.format);
                if (box.isValid() && !box.isEmpty())
                    reader.setScaledSize(box);
                picture = reader.read();
            }
        }
        // Emptied at once to free the bytes, and so that a later picture whose member is not found
        // cannot show this one again.
        g_packageImage.clear();
        // A decoder may give another size than the one asked for; this brings the picture to the
        // item's exact size so that the label need not scale it.
        if (!picture.isNull() && box.isValid() && !box.isEmpty() && picture.size() != box)
            picture = picture.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        pixmap = QPixmap::fromImage(picture);
        // Counts the bytes of the decoded pixels, not of the file: 600 by 800 at 32 bits adds
        // 1,920,000.
        packagePictureBytes += qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
    } else {
        std::printf("store package page: pictures past %lld MB are not shown\n",
                    static_cast<long long>(PackagePictureBytes >> 20));
    }
    // A null pixmap is stored as well. A picture that could not be read, or came after the limit,
    // is then not searched for and unpacked again for the next item that names it.
    packagePictures.insert(key, pixmap);
    button->setScaledContents(!pixmap.isNull() && pixmap.size() != box);
    button->setPixmap(pixmap);
}

// The source named here is fetched by StoreTextBox::loadResource(), so the picture goes through
// the shared reader. Position and size come from the saved picture record, not from the item at
// hand.
QString Template::inlineImageTag() const {
    return QStringLiteral("<img src=%1 left=\"%2\" top=\"%3\" width=\"%4\" height=\"%5\" >")
        .arg(myTmpInfo.image)
        .arg(myTmpInfo.Lable_x)
        .arg(myTmpInfo.Lable_y)
        .arg(myTmpInfo.Lable_w)
        .arg(myTmpInfo.Lable_h);
}

// Fits the box to whole lines, fills it and returns the number of pages. With top 100, bottom 699
// and 30 pixels a line the area is 600 high, (600 - 30) / 30 gives 19 lines, and the box ends at
// 669. An area too low for that still gets one line, since a page height of 0 could not be
// counted.
int Template::layoutTextBox(const QFont &font, int left, int top, int right, int bottom) {
    if (!textBox)
        return 0;
    const int lineHeight = templateLineHeight(font);
    int lines = ((bottom - top + 1) - lineHeight) / lineHeight;
    if (lines == 0)
        lines = 1;
    // With a picture the text starts at the picture's top edge. The line count above stays the one
    // of the area passed in.
    const bool imageMode = myTmpInfo.kind == 2;
    if (imageMode)
        top = myTmpInfo.Lable_y;
    // The old text goes first, so that the new font lays out nothing.
    textBox->clear();
    textBox->setCurrentFont(font);
    textBox->setFont(font);
    textBox->setGeometry(QRect(QPoint(left, top), QPoint(right, top + lines * lineHeight - 1)));
    textBox->setReadOnly(true);
    textBox->setAcceptRichText(true);
    textBox->setWordWrapMode(QTextOption::WordWrap);
    textBox->setFrameShape(QFrame::NoFrame);
    textBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box lays its text out at its width only once it is shown; the
    // pages are counted before that.
    pageHeight = float(lines * lineHeight);
    // Width and page height are set before the text: changing either later
    // would lay the whole text out again.
    textBox->document()->setPageSize(QSizeF(right - left + 1, pageHeight));
    if (imageMode) {
        textBox->setHtml(inlineImageTag());
        textBox->append(longText);
    } else {
        textBox->setText(longText);
    }
    // The callers have set currentPage to 1, so the view has to stand at the start as well;
    // otherwise the page number and the visible page would part.
    textBox->moveCursor(QTextCursor::Start);
    return countTextPages();
}

// Makes sure the document is cut into pages of pageHeight and counts them. Returns 0 without a
// text box or before the first layout, which packageKey() takes as having no next page.
int Template::countTextPages() {
    if (!textBox || pageHeight <= 0)
        return 0;
    QTextDocument *document = textBox->document();
    const QSizeF page(document->size().width(), pageHeight);
    // Setting the page size lays the whole text out again even if nothing changed, so it is done
    // only for a new size.
    if (document->pageSize() != page)
        document->setPageSize(page);
    return document->pageCount();
}

void Template::enlargeTextFont(int step) {
    if (step < 1 || step > 19)
        return;
    // Another font size moves each page break, so an old page number means nothing and reading
    // starts again at the first page.
    currentPage = 1;
    pagerFont.setPointSize(pagerFont.pointSize() + step);
    if (myTmpInfo.Lable_y > 0 && myTmpInfo.Lable_y < MyPager_Rect.top())
        MyPager_Rect.setTop(myTmpInfo.Lable_y);
    pageCount = layoutTextBox(QFont(pagerFont), MyPager_Rect.left(), MyPager_Rect.top(),
                              MyPager_Rect.right(), MyPager_Rect.bottom());
}

// A step as large as the font or larger is refused, since the size must stay above 0: 20 points go
// down by 8 to 12 and then to 4, where a further step of 8 is turned away with nothing changed.
void Template::reduceTextFont(int step) {
    if (step < 1 || step > 19 || step >= pagerFont.pointSize())
        return;
    currentPage = 1;
    pagerFont.setPointSize(pagerFont.pointSize() - step);
    if (myTmpInfo.Lable_y > 0 && myTmpInfo.Lable_y < MyPager_Rect.top())
        MyPager_Rect.setTop(myTmpInfo.Lable_y);
    pageCount = layoutTextBox(QFont(pagerFont), MyPager_Rect.left(), MyPager_Rect.top(),
                              MyPager_Rect.right(), MyPager_Rect.bottom());
}

// Draws what the page holds without widgets, in the order curves, lines, rectangles; the window's
// buttons are painted on top of it. One pen serves all three parts, so a colour or style set for
// one stays until a later part sets it again.
void Template::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    QPen pen;
    for (int k = 0; k < curveCount && k < CurveLimit; ++k) {
        const StoreCurve &curve = curves[k];
        // The arrays have room for PointLimit points, so the count is held to that range before it
        // is used as an index. A curve without points draws nothing.
        const int points = qBound(0, curve.pointCount, int(StoreCurve::PointLimit));
        if (points == 0)
            continue;
        if (!curveTList[k].isEmpty()) {
            pen.setColor(Qt::red);
            painter.setPen(pen);
            QPolygon polygon;
            for (int j = 0; j < points; ++j)
                polygon << QPoint(curve.tValues[j], curve.pValues[j]);
            // A polygon added to a path stays open, so the last point is not joined to the first
            // as it would be by drawing the polygon itself.
            QPainterPath path;
            path.addPolygon(polygon);
            painter.drawPath(path);
        }
        // The third list is drawn as upright bars, one at the x of each point, from the item's
        // base line to the value. It has no x values of its own and uses those of the first list.
        if (!curveMList[k].isEmpty()) {
            for (int j = 0; j < points; ++j)
                painter.drawLine(curve.tValues[j], curve.baseY, curve.tValues[j], curve.mValues[j]);
        }
    }
    for (int i = 0; i < lines.x1.size(); ++i) {
        // The five vectors are filled together by buildLineItem(). Should one be shorter, drawing
        // stops at its end instead of reading past it.
        if (i >= lines.y1.size() || i >= lines.x2.size() || i >= lines.y2.size() ||
            i >= lines.isReal.size())
            break;
        pen.setStyle(lines.isReal[i] == QLatin1String("true") ? Qt::SolidLine : Qt::DashLine);
        painter.setPen(pen);
        painter.drawLine(lines.x1[i], lines.y1[i], lines.x2[i], lines.y2[i]);
    }
    if (rectCount != 0) {
        // The lines may have left the pen dashed, and rectangle borders are to be solid.
        pen.setStyle(Qt::SolidLine);
        for (int i = 0; i < rectCount && i < RectLimit; ++i) {
            pen.setColor(QColor(rectBorderColour[i]));
            painter.setPen(pen);
            const QRect outer(rectX[i], rectY[i], rectWidth[i], rectHeight[i]);
            // The filling starts one pixel inside, so that the border stays visible. For x 10 and
            // width 100 a one-pixel border runs at 10 and at 110, and the filling covers 11 to
            // 109.
            const QRect inner(rectX[i] + 1, rectY[i] + 1, rectWidth[i] - 1, rectHeight[i] - 1);
            const bool round = rectRound[i] == QLatin1String("true");
            if (rectBorder[i] == QLatin1String("true")) {
                if (round && rectXRadius[i] > 0 && rectYRadius[i] > 0)
                    painter.drawRoundedRect(outer, rectXRadius[i], rectYRadius[i]);
                else
                    painter.drawRect(outer);
            }
            if (!rectFillColour[i].isEmpty()) {
                const QBrush brush{QColor(rectFillColour[i])};
                if (round && rectXRadius[i] > 0 && rectYRadius[i] > 0) {
                    QPainterPath path;
                    path.addRoundedRect(inner, qMin(rectXRadius[i], 99), qMin(rectYRadius[i], 99),
                                        Qt::RelativeSize);
                    painter.fillPath(path, brush);
                } else {
                    painter.fillRect(inner, brush);
                }
            }
        }
    }
}

// Answers the widget index for an id, from the image map for kind 1 and from the general map for
// any other kind. A null id falls back to the page's initial focus and then to "FF21", while an
// empty id that is not null is looked up as it stands. An unknown id answers 0, which is a real
// widget, so callers that must tell the two apart ask the map with contains() first.
int Template::GetHashIdIndex(int kind, QString id) {
    QString key = !id.isNull()               ? id
                  : !initialFocusId.isNull() ? initialFocusId
                                             : QStringLiteral("FF21");
    const QMap<QString, int> &map = kind == 1 ? imageFocusIds : focusIds;
    return qBound(0, map.value(key, 0), WidgetLimit - 1);
}

// Finds the item one step before (direction 1) or after (2) the given id. An id is read as two
// digits of number and two characters of tag, and the tag is kept: "0312" with direction 2 looks
// for "0412". "FF20" and "FF21" are answered from the count alone, without a search. The result is
// an ordinal of focusIdsByOrdinal, not a widget index, and 0 means there is none.
int Template::GetIdIndex(int direction, QString id) {
    const int n = focusIds.size();
    int number = id.left(2).toInt(nullptr, 10);
    if (direction == 1) {
        if (id.contains(QLatin1String("FF20")))
            return 0;
        if (id.contains(QLatin1String("FF21")))
            return n - 1;
        if (number <= 1)
            return 0;
        --number;
    } else if (direction == 2) {
        if (id.contains(QLatin1String("FF21")))
            return 0;
        if (id.contains(QLatin1String("FF20")))
            return n;
        ++number;
    }
    const QString tag = id.right(2);
    for (int i = 0; i <= n; ++i) {
        const QString text = focusIdsByOrdinal.value(i);
        // Ordinal 0 has no entry and yields a null text whose number also reads as 0; the null
        // test keeps it from being taken for a match.
        if (text.right(2) == tag && text.left(2).toInt(nullptr, 10) == number && !text.isNull())
            return i;
    }
    return 0;
}

void Template::RadioSelect() {
    auto *button = qobject_cast<JButton *>(sender());
    if (!button)
        return;
    const QString &link = button->link;
    // buildRadioGroupItem() gave the button a link such as "pay-2": the part after the last "-" is
    // the option's number, and the part before it tells which of the two form values to set.
    const int choice = link.mid(link.lastIndexOf(QLatin1Char('-')) + 1).toInt(nullptr, 10);
    // The choice is kept as the one character of that code.
    const QString value(QChar(ushort(choice & 0xFF)));
    if (link.contains(QLatin1String("pay"), Qt::CaseInsensitive))
        FormPayValue = value;
    else if (link.contains(QLatin1String("peisong"), Qt::CaseInsensitive))
        FormPeisongValue = value;
}

void Template::runDownloadList() {
    rtcDownloadList();
}

// Makes the menu button and then the entry buttons out of one item record. The walk is a small
// state machine: position, size and action entries change fields of the record, and the "keybroad"
// entry turns the record as it then stands into a button. A field an entry does not give therefore
// keeps the value of the entry before it, and "keybroad" has to come last in each group.
void Template::buildMenuItem(int firstEntry, int lastEntry, int firstWidget) {
    ItemInfo &item = *currentItem;
    item.keyCode = MenuKey;
    item.link = MenuId;
    item.fontType = QString::fromLatin1(TemplatePackageFamily);
    item.fontSize = StoreFontSizes[1];
    MenuLeft = item.Lable_x;
    // A page past the widget table keeps no menu button.
    if (firstWidget >= 0 && firstWidget < WidgetLimit) {
        auto *menuButton = new JButton(this);
        itemWidgets[firstWidget] = menuButton;
        composeItem(menuButton, currentItem.get());
        // composeItem() ends by showing its button, so the menu's buttons are hidden again right
        // after it; openMenu() shows the entries.
        menuButton->hide();
        menuButton->boxed = true;
        widgetCount = firstWidget + 1;
    }
    // The button table outlasts a page, so old pointers and marks are cleared before the walk.
    // Otherwise openMenu() could show a button of an earlier page.
    for (int i = 0; i < MenuEntryLimit; ++i) {
        MenuEntryButtons[i] = nullptr;
        MenuEntryPresent[i] = 0;
    }
    // The last entry is held to both the table's count and the vector's real size; without a table
    // it becomes -1 and the loop does not run.
    const int last =
        qMin(lastEntry,
             entryTable ? qMin<int>(entryTable->count, int(entryTable->entries.size())) - 1 : -1);
    for (int i = qMax(firstEntry, 0); i <= last; ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        const QString &key = entry.path;
        if (!key.contains(QLatin1String("menu-item"), Qt::CaseInsensitive))
            continue;
        const int dot = key.lastIndexOf(QLatin1Char('.'));
        // The label is the part of the key from character 13 up to its last dot: with the dot at
        // 18 it is 5 characters long. A dot before 13, or none, gives an empty label instead of a
        // negative length, which would mean the rest of the key.
        item.content = QString::fromUtf8(templateBytes(key.mid(13, dot < 13 ? 0 : dot - 13)));
        const int32_t number = storePageNumber(entry.value);
        if (key.contains(QLatin1String("#x#"), Qt::CaseInsensitive)) {
            item.Lable_x = number;
        } else if (key.contains(QLatin1String("#y#"), Qt::CaseInsensitive)) {
            item.Lable_y = number;
        } else if (key.contains(QLatin1String("#w#"), Qt::CaseInsensitive)) {
            item.Lable_w = MenuEntryWidth = number;
        } else if (key.contains(QLatin1String("#h#"), Qt::CaseInsensitive)) {
            item.Lable_h = MenuEntryHeight = number;
        } else if (key.contains(QLatin1String("state"), Qt::CaseInsensitive)) {
            // Entries are shown alike whatever their state.
        } else if (key.contains(QLatin1String("action"), Qt::CaseInsensitive)) {
            item.link = entry.value;
        } else if (key.contains(QLatin1String("keybroad"), Qt::CaseInsensitive)) {
            // An entry number names one of the twelve entry keys; any other
            // number has no entry to stand in.
            if (number >= 0 && number < MenuEntryLimit) {
                item.keyCode = number;
                item.fontType = QString::fromLatin1(TemplatePackageFamily);
                item.fontSize = StoreFontSizes[1];
                auto *entryButton = new JButton(this);
                MenuEntryButtons[number] = entryButton;
                composeItem(entryButton, currentItem.get());
                entryButton->hide();
                ++MenuEntryCount;
                MenuEntryPresent[number] = 1;
                entryButton->boxed = true;
            }
            // Steps over the entry that follows "keybroad", which is not read.
            ++i;
        }
    }
}

void Template::buildRectItem(int firstWidget) {
    const ItemInfo &item = *currentItem;
    const int k = rectCount;
    // Both tables need room, as a rectangle takes a record for drawing and a button for its text
    // and focus. An item that fails either test leaves no half-made record.
    if (k < 0 || k >= RectLimit || firstWidget < 0 || firstWidget >= WidgetLimit)
        return;
    rectX[k] = item.Lable_x;
    rectY[k] = item.Lable_y;
    rectWidth[k] = item.Lable_w;
    rectHeight[k] = item.Lable_h;
    rectXRadius[k] = item.xRadius;
    rectYRadius[k] = item.yRadius;
    rectRound[k] = circleWord;
    rectBorder[k] = item.border;
    rectBorderColour[k] = fontColor;
    rectFillColour[k] = stuffColor;
    rectFonts[k] = QFont(QString::fromLatin1(TemplatePackageFamily), fontSize,
                         decorationWord == QLatin1String("bold") ? 75 : 50, false);
    // Raised only once the record is complete, since paintEvent() draws every record below the
    // count.
    rectCount = k + 1;
    auto *button = new JButton(this);
    itemWidgets[firstWidget] = button;
    focusIds[item.itemId] = firstWidget;
    composeItem(button, currentItem.get());
    widgetCount = firstWidget + 1;
}

// For a line the item's width and height fields hold the second end point, not a size. The five
// vectors grow together, so one index names the same line in all of them.
void Template::buildLineItem() {
    lines.x1.append(currentItem->Lable_x);
    lines.y1.append(currentItem->Lable_y);
    lines.x2.append(currentItem->Lable_w);
    lines.y2.append(currentItem->Lable_h);
    lines.isReal.append(realWord);
}

void Template::buildImageBoxItem() {
    const ItemInfo &item = *currentItem;
    // A box number is one more than its slot: number 3 goes to slot 2. A box without a number (0)
    // takes the slot at the current count, which suits pages that number none of their boxes.
    const int b = item.boxId != 0 ? item.boxId - 1 : imageBoxCount;
    // Box numbers run from 1 to 100; a page past the table keeps no box.
    if (b < 0 || b >= BoxLimit)
        return;
    StoreImageBox &box = imageBoxes[b];
    box.x = item.Lable_x;
    box.y = item.Lable_y;
    box.width = item.Lable_w;
    box.height = item.Lable_h;
    box.rightId = item.rightId;
    box.leftId = item.leftId;
    box.upId = item.upId;
    box.downId = item.downId;
    // Storing the number replaces the -1 of an unused record, and a box without a number stores 0.
    // moveFocus() therefore accepts this slot from now on.
    box.boxId = item.boxId;
    box.link = item.link;
    ++imageBoxCount;
}

// Slots nothing in the store connects stay empty by design.
void Template::slot_enterReadBook() {}
void Template::updateLable(int) {}
void Template::updateDataReadProgress(int, int) {}
// The pager turns the long text by handing the page keys straight to its
// box, which scrolls by one visible page.
void Template::slot_MypagerPre() {
    // The page limits are not tested here: packageKey() calls this only while currentPage is above
    // 1, and any new caller must do the same.
    if (magnityMode == 0 || !textBox)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(textBox, &press);
    QCoreApplication::sendEvent(textBox, &release);
    --currentPage;
    // Called for its effect, not its result: it puts the page size back if the box has changed it
    // while handling the keys.
    countTextPages();
}

void Template::slot_MypagerNext() {
    if (magnityMode == 0 || !textBox)
        return;
    // The first layout may have made the box higher by the picture's own height. From the first
    // turn on it is cut to whole lines, so that a scroll by one box height is a scroll by whole
    // lines.
    if (myTmpInfo.kind == 2) {
        // The text starts at the picture's top edge, in whole lines.
        const int lineHeight = templateLineHeight(pagerFont);
        const int lines = (MyPager_Rect.height() - lineHeight) / lineHeight;
        textBox->setGeometry(
            QRect(QPoint(MyPager_Rect.left(), myTmpInfo.Lable_y),
                  QPoint(MyPager_Rect.right(), myTmpInfo.Lable_y + lines * lineHeight - 1)));
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(textBox, &press);
    QCoreApplication::sendEvent(textBox, &release);
    ++currentPage;
    countTextPages();
}

// Null for an index outside the built widgets, an empty slot or a widget of another class. Callers
// can therefore pass the -1 of buttonOfKey() straight on and test only the pointer.
JButton *Template::itemButton(int index) const {
    if (index < 0 || index >= widgetCount || index >= WidgetLimit)
        return nullptr;
    return qobject_cast<JButton *>(itemWidgets[index]);
}

// The lowest index wins when several buttons share a key. packageKey() takes care that this first
// one has a link if any of them does.
int Template::buttonOfKey(int key) const {
    for (int i = 0; i < widgetCount && i < WidgetLimit; ++i) {
        const JButton *button = itemButton(i);
        if (button && button->keyCode == key)
            return i;
    }
    return -1;
}

// Ends a key that changed the screen: it asks for a delayed refresh and lets the next press in.
// releaseKey() is the ending for keys that need no such refresh.
void Template::finishKey() {
    UiNeedDelayFresh = 1;
    SlotpressBusy = 0;
}

void Template::releaseKey() {
    SlotpressBusy = 0;
}

void Template::keyPressEvent(QKeyEvent *event) {
    // While a file or a page is on its way the key is dropped, not queued, so the reader has to
    // press again afterwards.
    if (StoreDownloadRunning == 1 || StorePageLoading == 1) {
        releaseKey();
        return;
    }
    // Marks a key as being worked on. The paths below end in finishKey(), releaseKey() or Close(),
    // each of which clears it; a new path that ended in none of them would leave it at 1.
    SlotpressBusy = 1;
    if (StoreOnlineFlag != 0)
        onlineKey(event->key());
    else
        packageKey(event->key());
}

void Template::onlineKey(int key) {
    UiFreshMode = 0;
    // An open menu takes all keys first, and the page's own bindings do not act until it is
    // closed. A key without an entry changes nothing.
    if (MenuOpen == 1) {
        const int entry = storeMenuEntryOfKey(key);
        auto *button =
            entry < MenuEntryLimit ? qobject_cast<JButton *>(MenuEntryButtons[entry]) : nullptr;
        if (!button) {
            finishKey();
            return;
        }
        const QString address = StoreServerUrl + button->link;
        // The action words are tested one after another and the first hit wins, so an address that
        // contains two of them follows the earlier test. The comparison is made in lower case on
        // the full address.
        const QString word = address.toLower();
        if (word.contains(QLatin1String("flash"))) {
            repaintPage();
        } else if (word.contains(QLatin1String("return"))) {
            MenuOpen = 0;
            Close();
            releaseKey();
        } else if (word.contains(QLatin1String("close"))) {
            closeMenu();
            releaseKey();
        } else {
            openOnlineLink(address, button->link);
        }
        return;
    }
    const int index = buttonOfKey(key);
    JButton *button = itemButton(index);
    if (!button) {
        // A page that binds nothing to back still closes there, as a
        // package page does: otherwise a store page without a return item
        // keeps the reader until the network goes.
        if (key == 11) {
            Close();
            releaseKey();
            return;
        }
        finishKey();
        return;
    }
    const QString address = StoreServerUrl + button->link;
    const QString word = address.toLower();
    if (word.contains(QLatin1String("return"))) {
        Close();
        releaseKey();
    } else if (word.contains(QLatin1String("flash"))) {
        repaintPage();
    } else if (word.contains(QLatin1String("menu1"))) {
        openMenu();
        finishKey();
    } else if (button->type.contains(QLatin1String("input"), Qt::CaseInsensitive)) {
        // The key of an input field has two meanings: while the field is empty, or the page gave
        // no link for it, it opens the keyboard; once it is filled, the same key sends the form to
        // that link.
        if (button->text().isEmpty() || InputLink.isEmpty()) {
            inputText(index);
            finishKey();
        } else {
            SubmitLink = InputLink;
            submitForm();
        }
    } else if (button->link.contains(QLatin1String("submit"), Qt::CaseInsensitive)) {
        SubmitLink = button->link;
        submitForm();
    } else if (address == g_curJsonLinkString) {
        // Asking for the page already shown only emits the signal again. Going through
        // openOnlineLink() would put this page in the place of the previous link and lose the way
        // back.
        if (!button->link.isEmpty())
            emit destory_signal(g_curJsonLinkString);
        finishKey();
    } else {
        openOnlineLink(address, button->link);
    }
}

void Template::repaintPage() {
    UiFreshMode = 0;
    update();
    releaseKey();
}

void Template::openOnlineLink(const QString &address, const QString &link) {
    if (address.isEmpty()) {
        releaseKey();
        return;
    }
    // The old address is saved before it is overwritten. Going back after a failed download relies
    // on g_prevJsonLinkString naming the page the reader came from.
    g_prevJsonLinkString = g_curJsonLinkString;
    g_curJsonLinkString = address;
    if (!link.isEmpty())
        emit destory_signal(g_curJsonLinkString);
    finishKey();
}

void Template::submitForm() {
    if (SubmitLink.isEmpty()) {
        finishKey();
        return;
    }
    // The joining character depends on what the link has already: "find" with the field name=a
    // becomes "find?name=a&", and "find?x=1" becomes "find?x=1&name=a&". The device id closes the
    // query in both cases. storeFormInput() puts its values in already encoded, so they are added
    // as they are.
    QString address = StoreServerUrl + SubmitLink +
                      (SubmitLink.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'));
    for (auto it = formValues.constBegin(); it != formValues.constEnd(); ++it)
        address += it.key() + QLatin1Char('=') + it.value() + QLatin1Char('&');
    address += QStringLiteral("deviceId=") + VerNum;
    emit destory_signal(address);
    finishKey();
}

void Template::openMenu() {
    // Limits the refresh to the strip the menu covers: with 5 entries of 40 pixels it is 200 high,
    // from the window's top at the menu's x.
    UiFreshRect = {MenuLeft, 0, MenuEntryWidth, MenuEntryCount * MenuEntryHeight};
    UiFreshMode = 1;
    MenuOpen = 1;
    // The last entry also draws the bottom edge of the menu's box. It is found by count, which
    // holds when the entries are numbered from 0 without gaps.
    if (MenuEntryCount >= 1 && MenuEntryCount <= MenuEntryLimit) {
        if (auto *last = qobject_cast<JButton *>(MenuEntryButtons[MenuEntryCount - 1]))
            last->boxBottom = true;
    }
    for (int i = 0; i < MenuEntryLimit; ++i) {
        if (MenuEntryPresent[i] == 1 && MenuEntryButtons[i])
            MenuEntryButtons[i]->show();
    }
}

void Template::closeMenu() {
    // The same rectangle as on opening, so that the page under the menu is brought back over its
    // full size.
    UiFreshRect = {MenuLeft, 0, MenuEntryWidth, MenuEntryCount * MenuEntryHeight};
    UiFreshMode = 1;
    MenuOpen = 0;
    for (int i = 0; i < MenuEntryLimit; ++i) {
        if (MenuEntryPresent[i] == 1 && MenuEntryButtons[i])
            MenuEntryButtons[i]->hide();
    }
}

// Works in two ways. A page without image boxes maps keys to its buttons, with zoom and page turns
// before that on an enlargeable text. A page with boxes moves a focus frame with 2 and 6 and opens
// the focused box with 9; other keys go to its buttons. Key 10 repaints in both.
void Template::packageKey(int key) {
    if (key == 10) {
        repaintPage();
        return;
    }
    if (imageBoxCount == 0) {
        UiFreshMode = 0;
        // On an empty page any key other than 10 leaves, since there is nothing to act on. The
        // mark is cleared first so that the next window does not start with it.
        if (g_packageJsonEmpty == 1) {
            g_packageJsonEmpty = 0;
            Close();
            return;
        }
        if (magnityMode == 1 && packagePage()) {
            // Reducing is allowed only as often as the text was enlarged before, so the text
            // cannot become smaller than the page gave it. Each step is 8 points, as for
            // enlarging.
            if (key == 7 && textZoomSteps > 0) {
                --textZoomSteps;
                reduceTextFont(8);
            } else if (key == 8) {
                ++textZoomSteps;
                enlargeTextFont(8);
            } else if (key == 14 && currentPage < pageCount) {
                slot_MypagerNext();
            } else if (key == 15 && currentPage > 1) {
                slot_MypagerPre();
            }
            // These keys belong to the pager even when they did nothing, for instance "next" on
            // the last page. They must not fall through to a button bound to the same key.
            if (key == 7 || key == 8 || key == 14 || key == 15 || key == Qt::Key_PageUp ||
                key == Qt::Key_PageDown) {
                finishKey();
                return;
            }
        }
        textZoomSteps = 0;
        // Buttons of one key share the first link among them.
        for (int i = 0; i + 1 < widgetCount; ++i) {
            for (int j = 1; j < widgetCount; ++j) {
                JButton *a = itemButton(i);
                JButton *b = itemButton(j);
                if (a && b && a->keyCode == b->keyCode && a->link.isEmpty() && !b->link.isEmpty())
                    a->link = b->link;
            }
        }
        // buttonOfKey() answers with the first button of the key, which is why the links were
        // shared out just before.
        JButton *button = itemButton(buttonOfKey(key));
        if (!button) {
            leaveUnboundPage(key);
            return;
        }
        if (downloading == 1) {
            // Leaving the page gives its download up, ".temp" file and all.
            abortDownloads();
            delete downloadDialog;
            downloadDialog = nullptr;
        }
        // A button whose link is empty counts as a way out, as does any bound button once
        // resultError is 1.
        if (button->link.contains(QLatin1String("return")) || resultError == 1 ||
            button->link.isEmpty()) {
            Close();
            return;
        }
        openPackageLink(StorePageFolder + button->link);
        finishKey();
        return;
    }
    // Key 2 moves the focus down and 6 up; moveFocus() ends the key itself.
    if (key == 2 || key == 6) {
        moveFocus(key == 2);
        return;
    }
    UiFreshMode = 0;
    if (key == 9) {
        if (focusedBox >= 0 && focusedBox < BoxLimit && !imageBoxes[focusedBox].link.isEmpty())
            openPackageLink(StorePageFolder + imageBoxes[focusedBox].link);
        finishKey();
        return;
    }
    JButton *button = itemButton(buttonOfKey(key));
    if (!button) {
        leaveUnboundPage(key);
        return;
    }
    // On a page with boxes only key 11 closes through an unlinked button; the other keys just end.
    if (key == 11 && button->link.isEmpty()) {
        Close();
        return;
    }
    if (!button->link.isEmpty())
        openPackageLink(StorePageFolder + button->link);
    finishKey();
}

void Template::leaveUnboundPage(int key) {
    // The window draws its return picture over key 11 on every page, so a
    // page that binds nothing to it must still close there: otherwise a
    // package without a return item keeps the reader until the card leaves.
    if (key == 11) {
        Close();
        return;
    }
    finishKey();
}

void Template::moveFocus(bool down) {
    UiFreshMode = 2;
    const int current = focusedBox;
    if (current < 0 || current >= BoxLimit || imageBoxCount <= 0) {
        releaseKey();
        return;
    }
    // Neighbours are box numbers starting at 1, so number 5 is slot 4 and 0 means that the page
    // gave none. Without a neighbour the focus goes through the slots in order and wraps: with 3
    // boxes, down from slot 2 leads to 0 and up from 0 to 2.
    const int neighbour = down ? imageBoxes[current].downId : imageBoxes[current].upId;
    int next = 0;
    if (neighbour != 0) {
        next = neighbour - 1;
    } else if (down) {
        next = current >= imageBoxCount - 1 ? 0 : current + 1;
    } else {
        next = current == 0 ? imageBoxCount - 1 : current - 1;
    }
    // A neighbour past the table or a record no box filled keeps the focus.
    if (next < 0 || next >= BoxLimit || imageBoxes[next].boxId == -1) {
        focusedBox = current;
        releaseKey();
        return;
    }
    // The frame's rectangle is worked out from focusedBox, so the new focus must be stored before
    // focusRect() is called.
    focusedBox = next;
    focusRect(&focusFrameX, &focusFrameY, &focusFrameWidth, &focusFrameHeight);
    if (focusFrame)
        focusFrame->setRect(focusFrameX, focusFrameY, focusFrameWidth, focusFrameHeight);
    finishKey();
}

void Template::openPackageLink(const QString &address) {
    // The old page's text goes first, since unpacking adds to what is there. The signal is sent
    // only when the member was found; otherwise the current page stays.
    g_packageJsonText = QString();
    if (extractPackageMember(address))
        emit destory_signal(address);
}

// Finds a member of the current package by the last part of the given name and has it unpacked.
// The result says that a member was found and handed to the unpacker, not that its contents could
// be read; showPackagePicture() therefore looks at the bytes themselves.
bool Template::extractPackageMember(const QString &name) {
    CurrentPackagePath.remove(QLatin1Char('"'));
    QByteArray packagePath = templateBytes(CurrentPackagePath);
    // Member names are GB2312: the page's UTF-8 bytes are converted.
    QTextCodec *gb = QTextCodec::codecForName("GB2312");
    auto memberBytes = [gb](const QString &text) {
        const QString decoded = QString::fromUtf8(templateBytes(text));
        QByteArray bytes = gb ? gb->fromUnicode(decoded) : decoded.toUtf8();
        // The text becomes a C string in the argument list, which ends at the first zero byte.
        // Cutting here keeps the comparison and the unpacker on the same name.
        const int zero = bytes.indexOf('\0');
        return zero < 0 ? bytes : bytes.left(zero);
    };
    // Whatever folder the name carries is dropped: "a/b/page.json" is looked for as "page.json"
    // under StorePageFolder, which is how the members are stored.
    QByteArray memberPath = memberBytes(StorePageFolder) +
                            memberBytes(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
    QByteArray program = QByteArray::fromStdString(DevicePaths::packageUnpacker());
    char extract[] = "-x";
    // The arguments point into the byte arrays above, so those must stay alive and unchanged until
    // the call returns. The list ends in null as for a program, and the 4 passed below does not
    // count it.
    char *argv[] = {program.data(), extract, packagePath.data(), memberPath.data(), nullptr};
    // The first member of that name is the one: extracting a second match
    // too would append two members into one unreadable page.
    for (int i = 0; i < g_packageMemberCount && i < int(g_packageMembers.size()); ++i) {
        if (g_packageMembers[size_t(i)].path.startsWith(memberPath)) {
            test::Lzop_File(4, argv);
            return true;
        }
    }
    return false;
}

// Ends the visit to the store, unlike the toolkit's close(), which only closes this window. The
// links are forgotten, the package is registered, the page folders are emptied and the buffers and
// widgets freed. Code that is only moving on to another page must not call it.
void Template::Close() {
    g_prevJsonLinkString.clear();
    g_curJsonLinkString.clear();
    // Opened over a package, the store stands on the status the opener
    // pushed.
    if (StoreOnlineFlag == 0)
        popScreenStatus();
    StoreItemTypeCode = 0;
    // Looked at after the status above may have been popped, so this is the status the reader
    // returns to, not necessarily the one the page was opened under.
    if (SystemCurStatusFlag == 6) {
        QStringList authors;
        QString type;
        QString fileName;
        QString folder;
        readCoverFileInfo(authors, type, fileName, folder);
        const QString database = FileInfoManage::categoryDatabaseFor(CurrentPackagePath);
        if (!database.isEmpty()) {
            FileInfoManage::registerBooksLater(CurrentPackagePath, authors, fileName, type,
                                               database);
        }
        // Cleared last, as finding the database and registering both need the path.
        CurrentPackagePath.clear();
    }
    // Only the store's own folders are emptied, and only while the store
    // folder is set: an empty setting must not empty the working folder.
    if (StorePageFolder.endsWith(QLatin1String("/vq_book/")) &&
        QDir::isAbsolutePath(StorePageFolder)) {
        HttpWindow::emptyFolder(HttpWindow::backupFolder());
        HttpWindow::emptyFolder(StorePageFolder);
    }
    const QString systemFolder = QFileInfo(QString::fromStdString(DeviceRoot::qteShare())).path();
    HttpWindow::emptyFolder(systemFolder + QStringLiteral("/tmp/"));
    SlotpressBusy = 1;
    freeStorePackageBuffers();
    // The slots are set to null because the destructor goes through the same table later. No
    // pointer to one of these buttons may be used after this loop.
    for (int i = 0; i < widgetCount && i < WidgetLimit; ++i) {
        delete itemWidgets[i];
        itemWidgets[i] = nullptr;
    }
    close();
    SlotpressBusy = 0;
}

// The smallest of three limits: the rows the page asks for, the row tables and the free widget
// slots. From widget 190 a list of 15 gets 10 rows. 0 means that nothing can be built, and it
// covers a list count below 1 too, so callers may divide by listCount afterwards.
int Template::rowsThatFit(int firstWidget) const {
    if (firstWidget < 0 || firstWidget >= WidgetLimit || listCount < 1)
        return 0;
    return qMin(qMin(listCount, int(RowLimit)), WidgetLimit - firstWidget);
}

// The last entry a builder may read: never past the table's count or its real size, and -1 without
// a table, so that the builders' loops do not run at all.
int Template::lastEntryOf(int lastEntry) const {
    if (!entryTable)
        return -1;
    return qMin(lastEntry, qMin<int>(entryTable->count, int(entryTable->entries.size())) - 1);
}

// First collects the row names, links, widths and the text from the item's entries, then builds
// either one button with the text or one button a row. An item marked "magnity" with the value
// "true" becomes kind 1, which makes composeItem() send its text to the pager.
void Template::buildTextItem(int firstEntry, int lastEntry, int firstWidget) {
    ItemInfo &item = *currentItem;
    item.kind = 0;
    int found = 0;
    for (int i = qMax(firstEntry, 0); i <= lastEntryOf(lastEntry); ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        const QString &key = entry.path;
        if (key.contains(QLatin1String("#list#"), Qt::CaseInsensitive)) {
            // Rows past the table are not kept.
            if (found < RowLimit) {
                rowTexts[found] = templateRowName(key);
                rowValues[found] = entry.value;
                ++found;
            }
        } else if (key.contains(QLatin1String("content"), Qt::CaseInsensitive)) {
            textContent = QString::fromUtf8(templateBytes(entry.value));
            // The page writes "0" for an absent text, so it is not shown as a digit. Row links
            // follow the same rule further down.
            if (textContent == QLatin1String("0"))
                textContent.clear();
        } else if (key.contains(QLatin1String("#ls#"), Qt::CaseInsensitive)) {
            rowWidths.append(storePageNumber(entry.value));
        } else if (key.contains(QLatin1String("magnity"), Qt::CaseInsensitive)) {
            if (entry.value == QLatin1String("true")) {
                magnityMode = 1;
                item.kind = 1;
                if (textBox)
                    textBox->setVisible(true);
            } else {
                item.kind = 0;
            }
        }
    }
    const int rows = rowsThatFit(firstWidget);
    if (rows == 0)
        return;
    // Shares the item's area among the rows: a height of 200 with 5 rows gives 40 each unless the
    // page set a row step. listCount is at least 1 here, since rowsThatFit() answered more than 0.
    if (areaTopBottom == 1)
        item.Lable_h = rowStep != 0 ? rowStep : item.Lable_h / listCount;
    else
        item.Lable_w = item.Lable_w / listCount;
    makeListRows(firstWidget, rows);
    if (listCount == 1) {
        item.content = textContent;
        composeItem(qobject_cast<JButton *>(itemWidgets[firstWidget]), currentItem.get());
        return;
    }
    // The font class picks one of four character widths. It is held to 0 through 3 so that an odd
    // class cannot index past the table.
    const int charWidth = StoreCharWidths[qBound(0, storeFontClass, 3)];
    for (int r = 0; r < rows; ++r) {
        item.link = rowValues[r] == QLatin1String("0") ? QString() : itemLink + rowValues[r];
        item.content = rowTexts[r];
        // Given widths are used only when there is exactly one for each row found. With any other
        // number they could not be matched to rows, and the width is estimated from the text: 5
        // characters at 20 give 100.
        item.Lable_w = rowWidths.size() == found && r < rowWidths.size()
                           ? rowWidths[r]
                           : int(rowTexts[r].size()) * charWidth;
        // The position moves on before the row is composed, so the first row stands one step past
        // the item's own position: y 100 with a step of 30 puts rows at 130, 160 and so on.
        if (areaTopBottom == 1)
            item.Lable_y += rowStep != 0 ? item.Lable_h : 37;
        else
            item.Lable_x += item.Lable_w;
        composeItem(qobject_cast<JButton *>(itemWidgets[firstWidget + r]), currentItem.get());
    }
}

// Turns the comma lists into numbers for paintEvent(). The first list sets how many points there
// are, and the others are cut or filled with 0 to match: "10,20,30" with "5,6" gives (10,5),
// (20,6) and (30,0). Without a first list the count stays 0 and the third list draws nothing.
void Template::buildCurveListItem() {
    const int k = curveCount;
    // Two curve lists a page; a third has no record.
    if (k < 0 || k >= CurveLimit)
        return;
    StoreCurve &curve = curves[k];
    int points = 0;
    if (!curveTList[k].isEmpty()) {
        const QStringList t = curveTList[k].split(QLatin1Char(','));
        const QStringList p = curvePList[k].split(QLatin1Char(','));
        points = qMin(int(t.size()), int(StoreCurve::PointLimit));
        curve.pointCount = points;
        for (int i = 0; i < points; ++i) {
            curve.tValues[i] = storePageNumber(t[i]);
            curve.pValues[i] = i < p.size() ? storePageNumber(p[i]) : 0;
        }
    }
    if (!curveMList[k].isEmpty()) {
        const QStringList m = curveMList[k].split(QLatin1Char(','));
        curve.pointCount = points;
        for (int j = 0; j < points; ++j)
            curve.mValues[j] = j < m.size() ? storePageNumber(m[j]) : 0;
        curve.baseY = currentItem->Lable_y;
    }
    // Raised even when the lists were empty, so that the record and the text lists of the next
    // curve keep the same index.
    curveCount = k + 1;
}

void Template::inputText(int index) {
    // The keyboard hands its text back through this global. exec() blocks until the reader is
    // done, and the text is passed on before the keyboard is closed and deleted.
    InputMenuText.clear();
    auto *input = new InputMenu(nullptr);
    input->setGeometry(150, 749, 450, 37);
    UiNeedDelayFresh = 1;
    SlotpressBusy = 0;
    const bool accepted = input->exec() == QDialog::Accepted;
    storeFormInput(index, accepted, InputMenuText);
    input->close();
    delete input;
}

// Stores what was typed into a field in three places: the button shows it, the field's family
// keeps it percent-encoded, and formValues holds it for submitForm(). A cancelled input stores
// nothing, but the focus still moves on.
void Template::storeFormInput(int index, bool accepted, const QString &typed) {
    JButton *field = itemButton(index);
    if (accepted && field) {
        QFont font = field->font();
        font.setPointSize(StoreFontSizes[2]);
        field->setFont(font);
        field->setText(typed);
        field->update();
        // From here on the global holds the encoded form. What follows compares and stores that
        // form, while the button was given the plain text just above.
        InputMenuText = storePercentEncode(typed);
        if (const TemplateFormFamily *found = templateFormFamily(field->link)) {
            const TemplateFormFamily &family = *found;
            if (family.masked)
                field->setText(QString(InputMenuText.size(), QLatin1Char('*')));
            // Both sides of the comparison are encoded, so equal passwords compare equal. On a
            // difference the field and the value are emptied, which keeps the differing text out
            // of the form.
            if (family.value == &FormConformValue && InputMenuText != FormPasswordValue) {
                auto *mismatch = new MessageDialog(nullptr, 14);
                QFont noticeFont = mismatch->font();
                noticeFont.setPointSize(28);
                noticeFont.setFamily(QString::fromLatin1(TemplatePackageFamily));
                mismatch->setFont(noticeFont);
                mismatch->setAutoFillBackground(true);
                mismatch->setMessageText(tr("Connect Net Fail"));
                mismatch->show();
                mismatch->exec();
                delete mismatch;
                InputMenuText.clear();
                field->setText(QString());
            }
            *family.value = InputMenuText;
            // The log-in name and password are kept apart from the form values as well;
            // closeSSDownLoad() logs in again with them.
            if (family.value == &FormUserNameValue)
                StoreLoginUserName = InputMenuText;
            if (family.value == &FormPasswordValue)
                StoreLoginPassword = InputMenuText;
        }
        inputValue = InputMenuText;
        // Empty input adds no field to the form. A field linked exactly "password" is sent as its
        // MD5 digest in hex, while FormPasswordValue keeps the encoded text.
        if (!field->link.isEmpty() && !inputValue.isEmpty()) {
            if (field->link == QLatin1String("password"))
                inputValue = Md5Context(inputValue).hexDigest();
            formValues.insert(field->link, inputValue);
        }
    }
    // An id that names no field marks nothing (the look-up alone would
    // answer the first widget).
    JButton *focused =
        focusIds.contains(focusId) ? itemButton(GetHashIdIndex(2, focusId)) : nullptr;
    if (focused) {
        focused->focused = false;
        focused->update();
    }
    const QString next = focusId.left(2) + QString::number(focusId.right(2).toInt(nullptr, 10) + 1);
    JButton *nextField = focusIds.contains(next) ? itemButton(GetHashIdIndex(2, next)) : nullptr;
    if (nextField) {
        nextField->focused = true;
        nextField->update();
    }
    focusId = next;
    if (imageFocusIds.contains(focusId)) {
        if (JButton *picture = itemButton(GetHashIdIndex(1, focusId))) {
            picture->inverted = true;
            picture->update();
        }
    }
}

QString Template::pictureCacheFolder() {
    return StorePageFolder + QStringLiteral("cache/");
}

// An empty name means the catalogue picture. The online flag then picks the place: 1 the built-in
// resources, 0 the folder of the unpacked page, any other value the bare name.
QString Template::storeImageName(const QString &name) {
    const QString picture = name.isEmpty() ? QStringLiteral("showcatalog.bmp") : name;
    if (StoreOnlineFlag == 1)
        return QStringLiteral(":/resource/image/") + picture;
    if (StoreOnlineFlag == 0)
        return StorePageFolder + picture;
    return picture;
}

// Creates the folder when needed and replaces an old file. A file that cannot be opened is passed
// over without a report, so the caller learns of it only when it reads the file. Text is written
// as GB18030, or as UTF-8 where that codec is not installed.
void Template::writeTextFile(const QString &text, const QString &path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QTextCodec *codec = QTextCodec::codecForName("GB18030");
    file.write(codec ? codec->fromUnicode(text) : text.toUtf8());
}

// Shows a picture either from base64 text inside the page, which goes through files in the cache
// folder, or by name. Embedded content wins when both are given.
void Template::buildImageItem(int firstEntry, int lastEntry, int firstWidget) {
    ItemInfo &item = *currentItem;
    item.kind = 0;
    QString content;
    QString name;
    for (int i = qMax(firstEntry, 0); i <= lastEntryOf(lastEntry); ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        if (entry.path.contains(QLatin1String("imagecontent"), Qt::CaseInsensitive)) {
            if (entry.value != QLatin1String("0"))
                content = entry.value;
        } else if (entry.path.contains(QLatin1String("image-id"), Qt::CaseInsensitive)) {
            if (entry.value != QLatin1String("0"))
                name = entry.value;
        } else if (entry.path.contains(QLatin1String("link"), Qt::CaseInsensitive)) {
            // The marker in place of a link says that this picture belongs to the long text. Kind
            // 2 makes composeItem() lay it into the text box.
            item.kind = entry.value == StoreLongTextImageMarker ? 2 : 0;
        }
    }
    int w = firstWidget;
    // The picture and, for an item with an id, the strip under it.
    const int needed = item.itemId.isEmpty() ? 1 : 2;
    // Room is checked for all the widgets at once and before any is made, so an item is built
    // whole or not at all.
    if (w < 0 || w + needed > WidgetLimit)
        return;
    if (!content.isEmpty()) {
        // The page's picture goes under a name of the store's own in its
        // cache folder: the page's image id names no file to write.
        catalogTextPath = pictureCacheFolder() + QStringLiteral("showcatalog.txt");
        writeTextFile(content, catalogTextPath);
        // The widget index makes the file name different for each picture of a page: the one at 12
        // is written to "showcatalog12".
        name = pictureCacheFolder() + QStringLiteral("showcatalog%1").arg(w);
        decodeBase64File(catalogTextPath, name);
    } else {
        name = storeImageName(name);
    }
    item.content.clear();
    item.image = name;
    // Without a font name composeItem() stretches the contents, so the picture fills its
    // rectangle.
    item.fontType.clear();
    if (!item.itemId.isEmpty()) {
        auto *strip = new JButton(this);
        itemWidgets[w] = strip;
        // The id leads to the strip in this map and to the picture in focusIds. The strip, 3
        // pixels high right under the picture, is what shows the focus.
        imageFocusIds[item.itemId] = w;
        strip->setGeometry(item.Lable_x, item.Lable_y + item.Lable_h, item.Lable_w, 3);
        ++w;
    }
    auto *picture = new JButton(this);
    itemWidgets[w] = picture;
    focusIds[item.itemId] = w;
    composeItem(picture, currentItem.get());
    widgetCount = w + 1;
}

void Template::buildSubmitItem(int firstEntry, int lastEntry, int firstWidget) {
    ItemInfo &item = *currentItem;
    QString name;
    for (int i = qMax(firstEntry, 0); i <= lastEntryOf(lastEntry); ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        if (entry.path.contains(QLatin1String("value"), Qt::CaseInsensitive)) {
            itemValue = entry.value;
        } else if (entry.path.contains(QLatin1String("image-id"), Qt::CaseInsensitive)) {
            if (entry.value != QLatin1String("0"))
                name = entry.value;
        }
    }
    if (firstWidget < 0 || firstWidget >= WidgetLimit)
        return;
    item.content.clear();
    item.image = storeImageName(name);
    item.fontType.clear();
    auto *button = new JButton(this);
    itemWidgets[firstWidget] = button;
    focusIds[item.itemId] = firstWidget;
    // The link moves from the record to the button. composeItem() then finds no item link, so it
    // neither overwrites this one nor connects a press to opening a page; the key handler sends
    // the form instead.
    button->link = item.link;
    item.link.clear();
    composeItem(button, currentItem.get());
    widgetCount = firstWidget + 1;
}

void Template::buildRadioGroupItem(int firstEntry, int lastEntry, int firstWidget) {
    // At most ten options an item; later ones are not kept.
    constexpr int optionLimit = 10;
    QString names[optionLimit];
    int32_t coordinates[optionLimit] = {};
    int options = 0;
    for (int i = qMax(firstEntry, 0); i <= lastEntryOf(lastEntry); ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        if (entry.path.contains(QLatin1String("value"), Qt::CaseInsensitive)) {
            itemValue = entry.value;
        } else if (entry.path.contains(QLatin1String("#list#"), Qt::CaseInsensitive) &&
                   options < optionLimit) {
            names[options] = entry.path.mid(entry.path.lastIndexOf(QLatin1Char('.')) + 1);
            coordinates[options] = storePageNumber(entry.value);
            ++options;
        }
    }
    // The smallest of the rows asked for, the options read and the free widget slots. A negative
    // first widget counts as 0 only for this sum and is turned away by the next test.
    const int buttons = qMin(qMin(listCount, options), WidgetLimit - qMax(firstWidget, 0));
    if (firstWidget < 0 || buttons < 1)
        return;
    // All buttons are made before any is composed. An option whose name contains "-1" is the
    // preset one, and its number is stored at once, so a form sent without a choice carries it.
    for (int k = 0; k < buttons; ++k) {
        itemWidgets[firstWidget + k] = new JButton(this);
        if (names[k].contains(QLatin1String("-1"), Qt::CaseInsensitive)) {
            const QString choice{QChar(ushort(k))};
            if (itemValue.contains(QLatin1String("pay"), Qt::CaseInsensitive))
                FormPayValue = choice;
            else if (itemValue.contains(QLatin1String("peisong"), Qt::CaseInsensitive))
                FormPeisongValue = choice;
        }
    }
    widgetCount = firstWidget + buttons;
    ItemInfo &item = *currentItem;
    for (int k = 0; k < buttons; ++k) {
        // The option's coordinate replaces only the axis the group runs along. On the upright axis
        // 64 is added: a coordinate of 100 puts the button at 164.
        if (areaTopBottom == 1)
            item.Lable_y = coordinates[k] + 64;
        else
            item.Lable_x = coordinates[k];
        item.link.clear();
        item.fontType.clear();
        const QString picture = names[k].contains(QLatin1String("-1"), Qt::CaseInsensitive)
                                    ? QStringLiteral("selete.bmp")
                                    : QStringLiteral("unselete.bmp");
        if (StoreOnlineFlag == 1)
            item.image = QStringLiteral(":/resource/image/") + picture;
        else if (StoreOnlineFlag == 0)
            item.image = StorePageFolder + picture;
        auto *option = qobject_cast<JButton *>(itemWidgets[firstWidget + k]);
        composeItem(option, currentItem.get());
        // Set after composing and with the item's link empty, so the only thing a press starts is
        // RadioSelect(), which reads the number back from this text: value "pay", third option,
        // gives "pay-2".
        option->link = QStringLiteral("%1-%2").arg(itemValue).arg(k);
        connect(option, &JButton::release_signal, this, &Template::RadioSelect);
    }
}

void Template::buildSelectItem(int firstEntry, int lastEntry, int firstWidget) {
    int32_t code = 0;
    for (int i = qMax(firstEntry, 0); i <= lastEntryOf(lastEntry); ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        if (entry.path.contains(QLatin1String("value"), Qt::CaseInsensitive))
            itemValue = entry.value;
        else if (entry.path.contains(QLatin1String("content"), Qt::CaseInsensitive))
            code = storePageNumber(entry.value);
    }
    if (firstWidget < 0 || firstWidget >= WidgetLimit)
        return;
    ItemInfo &item = *currentItem;
    item.link.clear();
    item.content = QString::number(code);
    item.fontType = QString::fromLatin1(TemplatePackageFamily);
    item.fontSize = StoreFontSizes[0];
    auto *button = new JButton(this);
    itemWidgets[firstWidget] = button;
    composeItem(button, currentItem.get());
    button->setFrameShape(QFrame::Box);
    button->setFrameShadow(QFrame::Plain);
    button->setLineWidth(2);
    // The link holds the field's value word here, not an address. It is set after composing, so
    // that a press does not try to open it as a page.
    button->link = itemValue;
    widgetCount = firstWidget + 1;
}

void Template::buildInputItem(int firstEntry, int lastEntry, int firstWidget) {
    // Both are left from the input item before. Emptying them keeps its link from sending this
    // field's form.
    InputLink.clear();
    inputContent.clear();
    for (int i = qMax(firstEntry, 0); i <= lastEntryOf(lastEntry); ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        if (entry.path.contains(QLatin1String("value"), Qt::CaseInsensitive)) {
            itemValue = entry.value;
            inputFieldName = entry.value;
        } else if (entry.path.contains(QLatin1String("content"), Qt::CaseInsensitive)) {
            inputContent = QString::fromUtf8(templateBytes(entry.value));
            if (inputContent == QLatin1String("0"))
                inputContent.clear();
        }
        // Tested on its own and not as a further branch: a path that holds "link" together with
        // "value" or "content" counts for both.
        if (entry.path.contains(QLatin1String("link"), Qt::CaseInsensitive))
            InputLink = entry.value;
    }
    if (firstWidget < 0 || firstWidget >= WidgetLimit)
        return;
    ItemInfo &item = *currentItem;
    item.link.clear();
    item.content = inputContent;
    item.fontType = QString::fromLatin1(TemplatePackageFamily);
    item.fontSize = StoreFontSizes[0];
    auto *button = new JButton(this);
    itemWidgets[firstWidget] = button;
    composeItem(button, currentItem.get());
    button->setFrameShape(QFrame::NoFrame);
    button->link = inputFieldName;
    widgetCount = firstWidget + 1;
    // The page's own value, as bytes like every page text.
    inputContent = QString::fromLatin1(inputContent.toUtf8());
    // The page's preset replaces the family's value even when it is empty, so a value typed on an
    // earlier page does not stay behind this field.
    if (const TemplateFormFamily *family = templateFormFamily(itemValue))
        *family->value = inputContent;
}

// Fills the slots from firstWidget on. The number of rows must already be cut by rowsThatFit(), as
// no bound is tested here.
void Template::makeListRows(int firstWidget, int rows) {
    // All rows share the item's id: the id names the last row.
    for (int r = 0; r < rows; ++r) {
        itemWidgets[firstWidget + r] = new JButton(this);
        focusIds[currentItem->itemId] = firstWidget + r;
    }
    widgetCount = firstWidget + rows;
}

// Reads the names into rowTexts and the coordinates into the caller's array under the same index,
// both from 0. The arrays must have room for TemplateListRowLimit values. Widths are optional and
// counted apart, since a page may give fewer of them than rows. Returns the number of rows kept.
int Template::readListRows(int firstEntry, int lastEntry, int32_t *coordinates, int32_t *widths,
                           int *widthCount) {
    int found = 0;
    int measured = 0;
    for (int i = qMax(firstEntry, 0); i <= lastEntryOf(lastEntry); ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        const QString &key = entry.path;
        if (key.contains(QLatin1String("#list#"), Qt::CaseInsensitive)) {
            // Twenty rows an item; the rest have no place.
            if (found < TemplateListRowLimit) {
                rowTexts[found] = templateRowName(key);
                coordinates[found] = storePageNumber(entry.value);
                ++found;
            }
        } else if (widths && key.contains(QLatin1String("#ls#"), Qt::CaseInsensitive)) {
            if (measured < TemplateListRowLimit)
                widths[measured++] = storePageNumber(entry.value);
        }
    }
    if (widthCount)
        *widthCount = measured;
    return found;
}

void Template::buildTopBottomListItem(int firstEntry, int lastEntry, int firstWidget) {
    int32_t coordinates[TemplateListRowLimit] = {};
    const int found = readListRows(firstEntry, lastEntry, coordinates, nullptr, nullptr);
    // Rows without a "#list#" entry of their own have nothing to show.
    const int rows = qMin(qMin(rowsThatFit(firstWidget), found), TemplateListRowLimit);
    if (rows < 1)
        return;
    makeListRows(firstWidget, rows);
    ItemInfo &item = *currentItem;
    const int charWidth = StoreCharWidths[qBound(0, storeFontClass, 3)];
    for (int r = 0; r < rows; ++r) {
        // An upright list moves only y, 64 below the coordinate given, and keeps the item's width.
        // Otherwise x is the coordinate and the width follows the text.
        if (areaTopBottom == 1) {
            item.Lable_y = coordinates[r] + 64;
        } else {
            item.Lable_x = coordinates[r];
            item.Lable_w = int(rowTexts[r].size()) * charWidth;
        }
        item.content = rowTexts[r];
        composeItem(qobject_cast<JButton *>(itemWidgets[firstWidget + r]), currentItem.get());
    }
}

void Template::buildLeftRightListItem(int firstEntry, int lastEntry, int firstWidget) {
    int32_t coordinates[TemplateListRowLimit] = {};
    int32_t widths[TemplateListRowLimit] = {};
    int measured = 0;
    const int found = readListRows(firstEntry, lastEntry, coordinates, widths, &measured);
    const int rows = qMin(qMin(rowsThatFit(firstWidget), found), TemplateListRowLimit);
    if (rows < 1)
        return;
    makeListRows(firstWidget, rows);
    ItemInfo &item = *currentItem;
    const int charWidth = StoreCharWidths[qBound(0, storeFontClass, 3)];
    for (int r = 0; r < rows; ++r) {
        item.Lable_x = coordinates[r];
        // The text's width is an upper limit and the page's own width can only narrow it: 5
        // characters at 20 are 100, so a given 80 is used and a given 150 is not.
        int width = int(rowTexts[r].size()) * charWidth;
        // A row without a width of its own keeps the width of its text.
        if (r < measured && width > widths[r])
            width = widths[r];
        item.Lable_w = width;
        item.content = rowTexts[r];
        composeItem(qobject_cast<JButton *>(itemWidgets[firstWidget + r]), currentItem.get());
    }
}

// Adds its rows to tables the whole page shares, where downRowCount is the next free slot. The
// button keeps only a reference to its part of them.
void Template::buildTextDownItem(int firstEntry, int lastEntry, int firstWidget) {
    for (int i = qMax(firstEntry, 0); i <= lastEntryOf(lastEntry); ++i) {
        const JsonEntry &entry = entryTable->entries[size_t(i)];
        const QString &key = entry.path;
        if (key.contains(QLatin1String("#downlist#"), Qt::CaseInsensitive)) {
            // A hundred slots a page; rows past them are not kept.
            if (downRowCount >= 0 && downRowCount < RowLimit) {
                downRowNames[downRowCount] = templateRowName(key);
                downRowValues[downRowCount] = storePageNumber(entry.value);
                ++downRowCount;
            }
        } else if (key.contains(QLatin1String("value"), Qt::CaseInsensitive)) {
            itemValue = entry.value;
        }
    }
    if (firstWidget < 0 || firstWidget >= WidgetLimit)
        return;
    ItemInfo &item = *currentItem;
    item.link.clear();
    item.fontType = QString::fromLatin1(TemplatePackageFamily);
    storeFontClass = 0;
    item.fontSize = StoreFontSizes[0];
    auto *button = new JButton(this);
    itemWidgets[firstWidget] = button;
    composeItem(button, currentItem.get());
    // Value, row count and first slot, joined by "-". After 4 rows on a fresh page "city" gets
    // "city-4-0". It must be built before the count is raised below: that leaves one slot free
    // between lists, so a next list of 3 rows starts at slot 5.
    button->link =
        QStringLiteral("%1-%2-%3").arg(itemValue).arg(listCount).arg(downRowCount - listCount);
    button->setFrameShape(QFrame::Box);
    button->setFrameShadow(QFrame::Plain);
    button->setLineWidth(2);
    // Nothing acts on a text-down button yet: pressing it does nothing.
    widgetCount = firstWidget + 1;
    if (downRowCount < RowLimit)
        ++downRowCount;
}

// Milliseconds: a download is given up after 6 minutes as a whole, or 20 seconds after a status
// other than 200. They are variables, not constants, so they can be set from outside this code.
int Template::downloadWatchdogMs = 360000;
int Template::statusCancelMs = 20000;
int Template::returnDelayMs = 400;
// Below 0 the notices keep the times their dialogs come with; 0 or more replaces them.
int Template::noticeMs = -1;

namespace {

// The digest the page gave, when it is one: 32 hex digits.
QString templateDigest(const QString &text) {
    // Anything that is not exactly 32 hex digits gives an empty text, and finishDownload() then
    // skips the digest comparison instead of failing the file.
    const QString digest = text.trimmed().toLower();
    if (digest.size() != 32)
        return QString();
    for (const QChar c : digest) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return QString();
    }
    return digest;
}

bool templatePresent(const QString &path) {
    struct stat info {};
    // Looks at the name itself and does not follow a link, so a link that leads nowhere still
    // counts as present.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// A download address may be given relative to the store.
QString templateStoreAddress(const QString &address) {
    const QUrl url(address, QUrl::TolerantMode);
    const QUrl store(StoreServerUrl, QUrl::TolerantMode);
    // "books/a.vqk" is resolved against the store's address and an absolute address passes
    // unchanged. Without a usable store address the text is returned as it came.
    if (url.isRelative() && store.isValid() && !store.isRelative())
        return store.resolved(url).toString();
    return address;
}

bool templatePackageName(const QString &name) {
    // Compares the last three characters only. Files with these endings are not entered in the
    // list of books when their download ends.
    const QString suffix = name.right(3).toLower();
    return suffix == QLatin1String("vqk") || suffix == QLatin1String("vqs") ||
           suffix == QLatin1String("vqc");
}

} // namespace

// Runs a batch without showing a page: rtcMain() fetches the list, and the item loop reaches
// runDownloadList(), which starts a download for each entry. The downloads go on after the
// constructor has returned, and the last one to end closes the window through countBatchEnd().
Template::Template(BatchForm) : QDialog(nullptr) {
    static const int storePictures = qInitResources_store();
    Q_UNUSED(storePictures);
    setWindowFlags(Qt::FramelessWindowHint);
    hide();
    SlotpressBusy = 0;
    batchRemaining = 0;
    batchFailures = 0;
    rtcMain();
    if (batchFetchFailed)
        return;
    // Must be set before the loop: countBatchEnd() counts only in state 1, and in state 0 a
    // finished download would go back to a previous page, which a batch does not have.
    g_batchDownloadState = 1;
    if (loadStorePageJson() == 3)
        return;
    resetPageItems();
    runItemLoop();
    formInputEnabled = 1;
}

void Template::showNotice(int kind, const QString &text) {
    auto *notice = new MessageDialog(nullptr, kind);
    QFont font = notice->font();
    font.setPointSize(28);
    font.setFamily(QString::fromLatin1(TemplatePackageFamily));
    notice->setFont(font);
    notice->setAutoFillBackground(true);
    notice->setMessageText(text);
    // Only a timer already running gets the new time, so a notice that waits for the reader does
    // not start closing by itself.
    if (noticeMs >= 0 && notice->closeTimer()->isActive())
        notice->closeTimer()->start(noticeMs);
    UiSkipFresh = 1;
    notice->exec();
    UiSkipFresh = 1;
    delete notice;
}

// Checks name, card, folder, an existing file and free space in this order and starts the transfer
// when all pass. The first failure sets downloadOutcome: 1 the file exists, 2 no card, 3 no space,
// 4 it cannot be created. finishBuild() takes any of them as the order to go back to the previous
// page, and in a batch the entry counts as failed. The address is taken later from DownloadUrl,
// not from the parameter.
void Template::buildDownloadItem(const QString &, const QString &fileName) {
    currentDownloadPath.clear();
    // The server's name is used by its base name only; a name that is no
    // plain file name (or climbs out of the folder) cannot be created.
    const QString decoded = QString::fromUtf8(templateBytes(fileName));
    const QString name = rtcDnldFunc::storedFileName(decoded);
    const QString folder = rtcDnldFunc::targetFolder(SaveType);
    const QString hostFolder = QString::fromStdString(DeviceRoot::map(folder.toStdString()));
    if (decoded.isEmpty()) {
        // The target is the folder itself, which is there.
        downloadOutcome = 1;
        return;
    }
    if (name.isEmpty()) {
        downloadOutcome = 4;
        return;
    }
    // Nothing is made on the card's mount point while no card is in: it
    // would land on the bare mount point, which the card hides once in.
    const QString card = QString::fromStdString(DeviceRoot::sdCardMountPoint()) + QLatin1Char('/');
    // Both sides end in a slash so that only whole folder names match: a folder called "sd2" is
    // not taken for one on the card "sd".
    if ((folder + QLatin1Char('/')).startsWith(card, Qt::CaseInsensitive) &&
        DeviceControl::instance().state(DeviceControl::SdDetect, 0) == 0) {
        downloadOutcome = 2;
        return;
    }
    if (QFileInfo(hostFolder).isSymLink() || !QDir().mkpath(hostFolder)) {
        downloadOutcome = 4;
        return;
    }
    const QString target = hostFolder + QLatin1Char('/') + name;
    // A file of that name is left as it is. The final rename would replace it, so this is the
    // place that keeps the reader's copy.
    if (templatePresent(target)) {
        downloadOutcome = 1;
        return;
    }
    // A stale ".temp" of an earlier try goes (a link itself, not its target);
    // that it was there is remembered first: such a book is in the index
    // already, from the try that left it.
    staleTempFound = templatePresent(target + QStringLiteral(".temp"));
    ::unlink(QFile::encodeName(target + QStringLiteral(".temp")).constData());
    SlotpressBusy = 1;
    downloading = 1;
    const int storage =
        (rtcDnldFunc::downloadPath() + QLatin1Char('/')).compare(card, Qt::CaseInsensitive) == 0
            ? FreeSpaceSdCard
            : FreeSpaceFlash;
    // Kilobytes rounded up, with at least one: 1500 bytes need 2, and exactly 1024 bytes also need
    // 2.
    const qint64 needed = qint64(DownloadFileSize) / 1024 + 1;
    const qint64 freeKB = getFreeSpaceKB(storage);
    if (freeKB < needed) {
        downloadMessage = tr("No Enough Space");
        showNotice(46, downloadMessage);
        downloadOutcome = 3;
        return;
    }
    // Set only after all checks; downloadFile() does nothing while it is empty.
    currentDownloadPath = target;
    delete downloadDialog;
    downloadDialog = new MessageDialog(this, 15);
    QFont font = downloadDialog->font();
    font.setFamily(QString::fromLatin1(TemplatePackageFamily));
    font.setPointSize(28);
    downloadDialog->setFont(font);
    downloadMessage = tr("Downloading ...");
    downloadDialog->setMessageText(downloadMessage);
    downloadDialog->show();
    downloadFile();
    // The id is copied because downloadRequestId moves on with the next download. A watchdog that
    // fires after its own download has ended finds no record and does nothing.
    const int id = downloadRequestId;
    if (!downloads.contains(id))
        return;
    downloadFinished = 0;
    QTimer::singleShot(downloadWatchdogMs, this, [this, id]() { cancelRequest(id); });
}

void Template::downloadFile() {
    if (currentDownloadPath.isEmpty())
        return;
    // The record is owned by hand: it lives in the map while the download runs, and dropDownload()
    // deletes it. The file and the client inside have the window as parent.
    auto *download = new TemplateDownload;
    download->finalPath = currentDownloadPath;
    download->tempPath = currentDownloadPath + QStringLiteral(".temp");
    download->fileName = QFileInfo(currentDownloadPath).fileName();
    download->expectedSize = qint64(DownloadFileSize);
    download->md5 = templateDigest(DownloadMd5);
    const QByteArray temp = QFile::encodeName(download->tempPath);
    // The earlier ".temp" was removed before this point, so the remembered flag has to be asked as
    // well. It is used once and then cleared for the next download.
    download->tempExisted = staleTempFound || templatePresent(download->tempPath);
    staleTempFound = false;
    // Made new, never through a link: a name already there is not ours.
    const int fd =
        ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    download->file = new QFile(this);
    // On success the file object closes the descriptor itself. If only this second step fails, the
    // descriptor is still ours, and the file just made is removed again.
    if (fd < 0 || !download->file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        std::printf("store: cannot create %s\n", temp.constData());
        if (fd >= 0) {
            ::close(fd);
            ::unlink(temp.constData());
        }
        delete download->file;
        delete download;
        downloadOutcome = 4;
        if (downloadDialog)
            downloadDialog->close();
        return;
    }
    download->client = new StoreRequest(StoreRequest::Sender::WindowDownload, this);
    const int id = ++downloadRequestId;
    connect(download->client, &StoreRequest::finished, this,
            [this, id](bool error) { httpRequestFinished(id, error); });
    connect(download->client, &StoreRequest::headerReceived, this, [this, id](int status) {
        // The client leaves a refused answer open for this sender, so the window sets its own end:
        // after statusCancelMs the request is cancelled, unless it has finished by itself.
        if (status != 200)
            QTimer::singleShot(statusCancelMs, this, [this, id]() { cancelRequest(id); });
    });
    downloadAborted = 0;
    // In the map before start(), so that any signal of the client finds its record. A start that
    // fails takes it out again.
    downloads.insert(id, download);
    StoreDownloadRunning = 1;
    if (!download->client->start(templateStoreAddress(DownloadUrl), download->file)) {
        downloads.remove(id);
        dropDownload(download, true);
        downloadOutcome = 4;
        if (downloadDialog)
            downloadDialog->close();
        StoreDownloadRunning = downloads.isEmpty() ? 0 : 1;
        return;
    }
    // Counts only downloads that really started. rtcInitDownoadJason() compares it before and
    // after to learn whether its entry did.
    ++downloadStarts;
}

void Template::readResponseHeader(int status) {
    if (TemplateDownload *download = downloads.value(downloadRequestId))
        download->status = status;
    if (status != 200) {
        const int id = downloadRequestId;
        QTimer::singleShot(statusCancelMs, this, [this, id]() { cancelRequest(id); });
    }
}

void Template::httpRequestFinished(int id, bool error) {
    finishDownload(id, error);
}

// Frees a record and all it holds; the caller must have taken it out of the map already. The file
// is closed before its name is removed, and the client is cut off and deleted later, since this
// may run inside one of its signals.
void Template::dropDownload(TemplateDownload *download, bool removeTemp) {
    if (download->file) {
        download->file->close();
        delete download->file;
        download->file = nullptr;
    }
    if (removeTemp)
        ::unlink(QFile::encodeName(download->tempPath).constData());
    if (download->client) {
        disconnect(download->client, nullptr, this, nullptr);
        download->client->deleteLater();
        download->client = nullptr;
    }
    delete download;
}

// Every download ends here once, whichever report comes first: its file is
// renamed into place or removed, and a batch counts it.
void Template::finishDownload(int id, bool error) {
    // Taking the record out makes this the single end of the download: a second report of the same
    // id finds nothing and returns.
    TemplateDownload *download = downloads.take(id);
    if (!download)
        return;
    const bool current = id == downloadRequestId;
    if (current)
        downloadFinished = 1;
    // Others of a batch may still be running, so the flag follows the map and is not simply
    // cleared.
    StoreDownloadRunning = downloads.isEmpty() ? 0 : 1;
    if (download->aborted) {
        dropDownload(download, true);
        countBatchEnd(true);
        return;
    }
    const qint64 size = download->file->size();
    // The data is forced to the disk before the rename further down. Otherwise a power loss could
    // leave the final name on a file whose contents were never written.
    const bool flushed = download->file->flush() && ::fsync(download->file->handle()) == 0;
    download->file->close();
    std::printf("store: download end error %d flushed %d size %lld of %lld\n", int(error),
                int(flushed), static_cast<long long>(size),
                static_cast<long long>(download->expectedSize));
    // What went wrong is told as it is: a transfer that arrived whole from
    // the server but with another size or digest than the page gave is not
    // a network failure.
    const bool arrived = !error && flushed && (download->status == 0 || download->status == 200);
    // Both parts are needed: 1000 bytes received in good order where the page announced 1200 are
    // reported as incomplete, not as a network failure.
    bool ok = arrived && size == download->expectedSize;
    QString failure = tr("Connect Net Fail", "network");
    if (arrived && !ok)
        failure = tr("Download Incomplete");
    if (ok && !download->md5.isEmpty()) {
        // The digest is taken from the file read back from the disk, so it also covers what
        // happened in writing. A file that cannot be opened counts as damaged.
        QFile check(download->tempPath);
        QCryptographicHash hash(QCryptographicHash::Md5);
        ok = check.open(QIODevice::ReadOnly) && hash.addData(&check) &&
             QString::fromLatin1(hash.result().toHex()) == download->md5;
        if (!ok)
            failure = tr("Download Damaged");
    }
    if (ok) {
        // Both names are in one folder, so the rename swaps the finished file in as one step, and
        // the final name never stands for a partial download.
        ok = ::rename(QFile::encodeName(download->tempPath).constData(),
                      QFile::encodeName(download->finalPath).constData()) == 0;
    }
    QString message;
    if (ok) {
        message = tr("DownLoad successfull");
        // A package is not listed as a book here, and a book whose ".temp" was already there is in
        // the index from the earlier try; adding it again would list it twice.
        if (!templatePackageName(download->fileName) && !download->tempExisted) {
            FileInfoRecord record;
            record.fileName = download->fileName;
            record.fileDir = rtcDnldFunc::targetFolder(SaveType);
            record.marker = QStringLiteral("0");
            fileOpenInfoHandle.addFileOpenInfoEntry(record, QStringLiteral("Books:"));
        }
    } else {
        std::printf("store: download failed %s\n",
                    QFile::encodeName(download->tempPath).constData());
        message = failure;
    }
    // After a successful rename the ".temp" name is gone, so only a failure asks for its removal.
    // The record is deleted here and must not be used below; the message was copied out for that
    // reason.
    dropDownload(download, !ok);
    if (current) {
        downloadMessage = message;
        if (downloadDialog)
            downloadDialog->setMessageText(message);
        // The delay leaves the result readable before the previous page returns. In a batch there
        // is no page to go back to.
        if (g_batchDownloadState == 0)
            QTimer::singleShot(returnDelayMs, this, &Template::slot_cancelDownload);
    }
    SlotpressBusy = 0;
    // Stands last because it may close the window.
    countBatchEnd(!ok);
}

void Template::countBatchEnd(bool failed) {
    if (g_batchDownloadState != 1)
        return;
    if (failed)
        ++batchFailures;
    // The batch ends on the step to exactly 0. State 2 says that no entry failed and 3 that at
    // least one did: with three entries and one failure, the third end sets 3.
    if (--batchRemaining == 0) {
        g_batchDownloadState = batchFailures < 1 ? 2 : 3;
        close();
    }
}

// The watchdog or a bad status gives a download up; only the window's
// current download tells the user and goes back to the previous page.
void Template::cancelRequest(int id) {
    TemplateDownload *download = downloads.value(id);
    if (!download)
        return;
    // Set before the abort, because the client can report its end inside that call, and
    // finishDownload() must then treat the download as given up.
    download->aborted = true;
    if (id == downloadRequestId)
        downloadAborted = 1;
    // The pointer is copied first, since the record may be deleted during the abort. The client
    // itself is only deleted later, by the event loop, so the call on it can still return.
    StoreRequest *client = download->client;
    client->abort();
    // A client that reported nothing from its abort ends here.
    finishDownload(id, true);
    // An older download, or one of a batch, ends without a notice and without leaving the page.
    if (id != downloadRequestId || g_batchDownloadState != 0)
        return;
    downloadMessage = tr("Connect Net Fail", "network");
    showNotice(14, downloadMessage);
    g_curJsonLinkString = g_prevJsonLinkString;
    returnToPreviousPage();
}

void Template::cancelDownload() {
    if (downloadFinished)
        return;
    cancelRequest(downloadRequestId);
}

void Template::abortDownloads() {
    // The ids are copied because the loop takes records out of the map. The clients are
    // disconnected before their abort, so finishDownload() does not run and nothing is counted or
    // shown.
    const QList<int> ids = downloads.keys();
    for (const int id : ids) {
        TemplateDownload *download = downloads.take(id);
        if (download->client) {
            disconnect(download->client, nullptr, this, nullptr);
            download->client->abort();
        }
        dropDownload(download, true);
    }
    StoreDownloadRunning = 0;
}

void Template::restorePageSet() {
    // Only the store's own page folder is touched.
    if (!StorePageFolder.endsWith(QLatin1String("/vq_book/")) ||
        !QDir::isAbsolutePath(StorePageFolder))
        return;
    // The order matters: the folder is emptied first, so that no file of the failed page mixes
    // with the copies from the backup.
    HttpWindow::emptyFolder(StorePageFolder);
    HttpWindow::copyFolder(HttpWindow::backupFolder(), StorePageFolder);
    g_curJsonLinkString = g_prevJsonLinkString;
    QString name = HttpWindow::pageFileName(g_curJsonLinkString);
    // Without a link no file name can be derived. Only when the restored folder holds exactly one
    // page is that one taken; with several the choice would be a guess.
    if (g_curJsonLinkString.isEmpty()) {
        // The portal opens the first page of a visit without a link: the
        // restored set's one page is that page.
        const QStringList pages =
            QDir(StorePageFolder).entryList({QStringLiteral("*.json")}, QDir::Files);
        if (pages.size() == 1)
            name = pages.front();
    }
    if (!name.isEmpty())
        setStorePageFilePath(StorePageFolder + name);
}

void Template::returnToPreviousPage() {
    // The files are put back before the signal goes out, so that its receiver finds the previous
    // page in place.
    restorePageSet();
    g_storeEntryFlag = 1;
    emit destory_signal(g_prevJsonLinkString);
}

void Template::slot_cancelDownload() {
    returnToPreviousPage();
}

// Puts the previous page into this same window after a download could not start: notice, files,
// page table, widgets, then a full new build. It is called from finishBuild(), which goes on to
// set focus and pictures for the restored page.
void Template::restorePreviousPage() {
    downloadFinished = 1;
    g_curJsonLinkString = g_prevJsonLinkString;
    // Outcome 3 has no row: the notice about space was shown when the check failed.
    static const struct {
        int outcome;
        int kind;
        const char *text;
    } messages[] = {{1, 41, "File Exist"}, {2, 3, "Insert TF Card"}, {4, 3, "Create File Fail"}};
    for (const auto &row : messages) {
        if (row.outcome == downloadOutcome) {
            downloadMessage = tr(row.text);
            showNotice(row.kind, downloadMessage);
        }
    }
    restorePageSet();
    loadStorePageJson();
    // The widgets of the page whose download failed go before the
    // previous page is built.
    for (int i = 0; i < widgetCount && i < WidgetLimit; ++i) {
        delete itemWidgets[i];
        itemWidgets[i] = nullptr;
    }
    // Both maps hold indexes of widgets just deleted; an id left in them would lead to an empty
    // slot or to another item.
    focusIds.clear();
    imageFocusIds.clear();
    resetPageItems();
    // Cleared before the build so that the builders start without the old failure, and again after
    // it, so that a download item on the restored page cannot start another return.
    downloadOutcome = 0;
    // The page is now built in one go, and a pending resumeBuild() sees the flag off and leaves it
    // alone.
    buildStoppable = false;
    runItemLoop();
    downloadOutcome = 0;
}

void Template::slot_closeMy_MsgWidget() {
    // The timer that calls this can fire after the notice is gone; submitLink() then has set the
    // pointer to null.
    if (StoreMessageWidget)
        StoreMessageWidget->close();
}

void Template::rtcMain() {
    // The address is passed to the fetch window through this global, so it must be set before
    // exec(). The device is named by the hash of its identity here.
    StoreUrl =
        StoreServerUrl + QStringLiteral("goBatchDown.action?deviceId=") + deviceIdHash(VerNum);
    HttpWindow fetcher;
    fetcher.exec();
    if (fetcher.fetchResult == 1) {
        // Remembered because closing does not end the constructor that called this; the
        // constructor tests the flag and returns.
        batchFetchFailed = true;
        close();
    }
}

void Template::rtcDownloadList() {
    // Copied first, like the base address below, since each entry loads and parses a page of its
    // own, which can refill both members.
    const QStringList names = downloadList;
    // Set to the full number before the first start. Counting up entry by entry could reach 0
    // after an early end and close the batch too soon.
    batchRemaining = int(names.size());
    const QString base = typeListLink;
    for (const QString &name : names) {
        qDebug() << base << name;
        rtcInitDownoadJason(base + name, name);
    }
}

void Template::rtcInitDownoadJason(QString address, QString) {
    qDebug() << "store: list entry" << address;
    StoreUrl = templateStoreAddress(address);
    {
        HttpWindow fetcher;
        fetcher.setGeometry(2, 734, 596, 66);
        fetcher.exec();
    }
    // Downloads run on after this method, so success cannot be seen here. The counter shows only
    // whether the entry started one; if not, no later signal would count it.
    const int startsBefore = downloadStarts;
    if (loadStorePageJson() != 3 && g_jsonEntryTable.count >= 1)
        runItemLoop();
    // An entry whose download did not start has ended, as a failure.
    if (g_batchDownloadState == 1 && downloadStarts == startsBefore) {
        // The failure is counted and the outcome cleared, so that the next entry starts fresh.
        downloadOutcome = 0;
        countBatchEnd(true);
    }
}

// Fetches the page named by StoreUrl and runs it in a new window. It returns true only after that
// window has closed, so whatever follows in the caller happens on the way back. False means that
// the fetch failed and no window was opened.
bool Template::fetchAndOpen() {
    auto *fetcher = new HttpWindow(nullptr);
    fetcher->setGeometry(2, 734, 596, 66);
    fetcher->exec();
    const bool fetched = fetcher->fetchResult != 1;
    delete fetcher;
    if (!fetched)
        return false;
    auto *next = new Template(nullptr);
    next->setGeometry(0, 0, 600, 800);
    next->exec();
    delete next;
    return true;
}

// A link button opens its page over this window; this window closes once
// that one has.
void Template::MousePressEvent() {
    auto *button = qobject_cast<JButton *>(sender());
    if (!button)
        return;
    SlotpressBusy = 1;
    StoreSubmitAction = button->link;
    qDebug() << "store: link" << button->link;
    StoreUrl = StoreServerUrl + button->link;
    if (!fetchAndOpen()) {
        downloadMessage = tr("Connect Net Fail", "network");
        showNotice(14, downloadMessage);
    }
    // This closes the one window only. The folders and buffers that Close() would empty stay as
    // they are.
    close();
    SlotpressBusy = 0;
}

void Template::closeSSDownLoad() {
    // The last address is used again when there is one; otherwise the kept log-in opens the start
    // page. Both values go into one arg() call: they hold encoded bytes such as "%26", which a
    // second call could take for a place to fill.
    if (!LastUrl.isEmpty())
        StoreUrl = LastUrl;
    else
        StoreUrl =
            StoreServerUrl + QStringLiteral("goNspIndex.action.action?username=%1&password=%2")
                                 .arg(templateQueryValue(StoreLoginUserName),
                                      templateQueryValue(StoreLoginPassword));
    if (!fetchAndOpen()) {
        downloadMessage = tr("Connect Net Fail", "network");
        showNotice(14, downloadMessage);
    }
    close();
}

// Builds the address from the form values by the action word in the button's link and opens it.
// The words are tested in order and the first one found decides, as in the key handlers.
void Template::submitLink(int index) {
    StoreUrl.clear();
    JButton *widget = index >= 0 && index < WidgetLimit ? itemButton(index) : nullptr;
    StoreSubmitAction = widget ? widget->link : QString();
    const QString &action = StoreSubmitAction;
    auto has = [](const QString &text, const char *word) {
        return text.contains(QLatin1String(word), Qt::CaseInsensitive);
    };
    if (has(action, "updateuser")) {
        // What an account update sends is not settled: nothing is sent.
    } else if (has(action, "searchresult")) {
        QString query;
        const struct {
            const char *key;
            const QString *value;
        } pieces[] = {{"name", &FormNameValue},    {"author", &FormAuthorValue},
                      {"catId", &FormTypeValue},   {"keyword", &FormKeywordValue},
                      {"catId", &FormCatId2Value}, {"price1", &FormPrice1Value},
                      {"price2", &FormPrice2Value}};
        for (const auto &piece : pieces) {
            // Empty fields are left out. Each piece ends in "&", so the dates can follow directly.
            if (!piece.value->isEmpty())
                query += QStringLiteral("%1=%2&").arg(QLatin1String(piece.key), *piece.value);
        }
        // The defaults are written into the form values themselves and stay there. With nothing
        // chosen both dates become 2009-01-01; with only a start given, the end takes the same
        // year and month.
        if (FormTime1YearValue.isEmpty())
            FormTime1YearValue = QStringLiteral("2009");
        if (FormTime1MonthValue.isEmpty())
            FormTime1MonthValue = QStringLiteral("01");
        if (FormTime2YearValue.isEmpty())
            FormTime2YearValue = FormTime1YearValue;
        if (FormTime2MonthValue.isEmpty())
            FormTime2MonthValue = FormTime1MonthValue;
        query += QStringLiteral("time1=%1-%2-01&").arg(FormTime1YearValue, FormTime1MonthValue);
        query +=
            QStringLiteral("time2=%1-%2-01&type=auto").arg(FormTime2YearValue, FormTime2MonthValue);
        // A quick search by one field throws the query built above away and sends just the type
        // and that field. An empty or other search type keeps the long form.
        if (has(StoreSearchType, "name"))
            query = QStringLiteral("type=%1&name=%2").arg(StoreSearchType, FormNameValue);
        else if (has(StoreSearchType, "author"))
            query = QStringLiteral("type=%1&author=%2").arg(StoreSearchType, FormAuthorValue);
        else if (has(StoreSearchType, "type"))
            query = QStringLiteral("type=%1&catId=%2").arg(StoreSearchType, FormTypeValue);
        else if (has(StoreSearchType, "keyword"))
            query = QStringLiteral("type=%1&keyword=%2").arg(StoreSearchType, FormKeywordValue);
        StoreUrl = StoreServerUrl + action + QLatin1Char('?') + query;
    } else if (has(action, "review")) {
        // The pieces start with "&", so this action is expected to bring its own "?" and first
        // field.
        StoreUrl = StoreServerUrl + action +
                   QStringLiteral("&vote=%1&title=%2&content=%3")
                       .arg(FormLeverValue, FormSubjectValue, FormReviewValue);
    } else if (has(action, "elogin")) {
        StoreUrl =
            StoreServerUrl + action +
            QStringLiteral("?username=%1&password=%2")
                .arg(templateQueryValue(FormUserNameValue), templateQueryValue(FormPasswordValue));
    }
    if (!fetchAndOpen()) {
        delete StoreMessageWidget;
        StoreMessageWidget = nullptr;
        // The timer is started before the notice exists because exec() blocks; it fires inside
        // exec()'s own event loop and closes the notice from there.
        QTimer::singleShot(noticeMs >= 0 ? noticeMs : 400, this, &Template::slot_closeMy_MsgWidget);
        StoreMessageWidget = new MessageDialog(nullptr, 12);
        QFont font = StoreMessageWidget->font();
        font.setPointSize(28);
        font.setFamily(QString::fromLatin1(TemplatePackageFamily));
        StoreMessageWidget->setFont(font);
        StoreMessageWidget->setAutoFillBackground(true);
        downloadMessage = tr("Connet Net,Please Wait ...");
        StoreMessageWidget->setMessageText(downloadMessage);
        StoreMessageWidget->exec();
        delete StoreMessageWidget;
        // Set to null so that the destructor and a late timer do not touch the deleted notice.
        StoreMessageWidget = nullptr;
    }
    close();
    SlotpressBusy = 0;
}
