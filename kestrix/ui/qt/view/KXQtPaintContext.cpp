#include "KXQtPaintContext.h"

#include <algorithm>
#include <vector>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QString>

#include "KXCharWidthTables.h"
#include "KXQtImageData.h"
#include "KXViewHooks.h"

const std::string KXQtPaintContext::DEFAULT_FAMILY = "Helvetica";

namespace {

QColor toQColor(KXColor color) {
    return QColor(color.red, color.green, color.blue, 255);
}

QString decode(const char *text, int length) {
    return text == nullptr || length <= 0 ? QString() : QString::fromUtf8(text, length);
}

// A string's width that the font metrics give alike whatever fallback
// fonts are loaded by then: each character is one that a font of the
// family's fallbacks claims, looked for in the font engine the toolkit
// sets the Latin letters and the common characters in, which then takes it
// from the first font in order that has it. A character no font claims
// measures in whichever fallbacks happen to be loaded.
bool measuresAlikeWhateverLoaded(const QFontMetrics &metrics, QChar ch) {
    return !ch.isSurrogate() && ch.script() <= QChar::Script_Latin && metrics.inFont(ch);
}

// The writing system whose font the toolkit measures a script's letters in
// first, for the scripts of words that take no joining or reordering and
// that have a writing system of their own (the toolkit's Japanese is its
// Han, not its kana); Any for the others.
QFontDatabase::WritingSystem writingSystemOf(QChar::Script script) {
    switch (script) {
    case QChar::Script_Greek:
        return QFontDatabase::Greek;
    case QChar::Script_Cyrillic:
        return QFontDatabase::Cyrillic;
    case QChar::Script_Han:
        return QFontDatabase::SimplifiedChinese;
    case QChar::Script_Hangul:
        return QFontDatabase::Korean;
    default:
        return QFontDatabase::Any;
    }
}

// A word is laid out in runs of one script each, its punctuation and digits
// joining the run before them (or, at its start, the one after): a run of
// Latin in the font engine the toolkit keeps for the common characters, a
// run of another script (Russian, Greek, Chinese, ...) in the engine it
// keeps for that script, which takes each character from its first font
// wherever that font has it. A word whose every run measures so alike
// whatever fallbacks are loaded keeps its width: without the other
// scripts' runs, each word of a Russian or Chinese book was shaped again,
// and its face's glyphs loaded, in every run.
bool measuresAlikeWhateverLoaded(const QFontMetrics &metrics, const QFont &font,
                                 const QString &string) {
    std::vector<QChar::Script> runs(static_cast<std::size_t>(string.size()), QChar::Script_Common);
    QChar::Script script = QChar::Script_Common;
    int from = 0;
    for (int at = 0; at < string.size(); ++at) {
        const QChar ch = string[at];
        const QChar::Script own = ch.script();
        if (ch.isSurrogate() || own == QChar::Script_Unknown) {
            return false;
        }
        if (own <= QChar::Script_Common || own == script) {
            continue;
        }
        if (script > QChar::Script_Common) {
            std::fill(runs.begin() + from, runs.begin() + at, script);
            from = at;
        }
        script = own;
    }
    std::fill(runs.begin() + from, runs.end(), script);
    QChar::Script faceScript = QChar::Script_Common;
    QRawFont face;
    for (int at = 0; at < string.size(); ++at) {
        const QChar ch = string[at];
        const QChar::Script run = runs[static_cast<std::size_t>(at)];
        if (run <= QChar::Script_Latin) {
            if (!measuresAlikeWhateverLoaded(metrics, ch)) {
                return false;
            }
            continue;
        }
        if (run != faceScript) {
            const QFontDatabase::WritingSystem system = writingSystemOf(run);
            if (system == QFontDatabase::Any) {
                return false;
            }
            face = QRawFont::fromFont(font, system);
            faceScript = run;
        }
        if (!face.isValid() || !face.supportsCharacter(ch)) {
            return false;
        }
    }
    return true;
}

// Words kept measured at most, in all fonts together: a few pages of
// headings and quotations in a handful of fonts hold a few hundred.
constexpr std::size_t MaxKeptWordWidths = 8192;
constexpr std::size_t MaxKeptWordFonts = 64;

// Steps kept for the canvas at most: a view that never clears the whole
// canvas has them drawn on it at this many, so they cannot pile up.
constexpr std::size_t MaxKeptSteps = 4096;

// The image a painter draws on, or null.
const QImage *paintedImage(QPainter &painter) {
    QPaintEngine *engine = painter.paintEngine();
    QPaintDevice *device = engine != nullptr ? engine->paintDevice() : nullptr;
    return device != nullptr && device->devType() == QInternal::Image
               ? static_cast<const QImage *>(device)
               : nullptr;
}

} // namespace

KXPaintContext *createQtPaintContext() {
    return new KXQtPaintContext();
}

KXQtPaintContext::KXQtPaintContext()
    : myCanvasPainter(new QPainter()), myPainter(myCanvasPainter) {}

KXQtPaintContext::~KXQtPaintContext() {
    if (myPixmap != nullptr) {
        myCanvasPainter->end();
        delete myPixmap;
    }
    delete myCanvasPainter;
}

const QPixmap *KXQtPaintContext::pixmap() const {
    ensureCanvas();
    drawKeptSteps();
    return myPixmap;
}

bool KXQtPaintContext::beginDirectPaint(QPainter *target) {
    if (myDirect || target == nullptr || !target->isActive() || !ensureCanvas()) {
        return false;
    }
    const QImage *screen = paintedImage(*target);
    const QImage *canvas = paintedImage(*myCanvasPainter);
    if (screen == nullptr || canvas == nullptr || screen->format() != canvas->format() ||
        screen->devicePixelRatio() != canvas->devicePixelRatio() ||
        !target->worldTransform().isIdentity()) {
        return false;
    }
    QPainter &from = *myCanvasPainter;
    target->setRenderHints(target->renderHints(), false);
    target->setRenderHints(from.renderHints(), true);
    target->setCompositionMode(from.compositionMode());
    target->setOpacity(from.opacity());
    target->setBackground(from.background());
    target->setBackgroundMode(from.backgroundMode());
    target->setBrushOrigin(from.brushOrigin());
    target->setLayoutDirection(from.layoutDirection());
    target->setFont(myFont);
    target->setPen(myPen);
    target->setBrush(myBrush);
    myPainter = target;
    myDirect = true;
    myDirectUntouched = true;
    return true;
}

void KXQtPaintContext::endDirectPaint() {
    if (!myDirect) {
        return;
    }
    // A view that drew nothing leaves the screen showing the canvas.
    if (myDirectUntouched) {
        drawKeptSteps();
        myPainter->drawPixmap(0, 0, *myPixmap);
    }
    myPainter = myCanvasPainter;
    myDirect = false;
    myDirectUntouched = false;
}

bool KXQtPaintContext::beforeStep(bool fullCanvas) {
    if (!myDirect) {
        drawKeptSteps();
        return false;
    }
    if (fullCanvas) {
        dropKeptSteps();
    } else if (myDirectUntouched) {
        // The view draws over what it drew before: the screen shows the
        // canvas first, as when the canvas was copied to it.
        drawKeptSteps();
        myPainter->drawPixmap(0, 0, *myPixmap);
    } else if (mySteps.size() >= MaxKeptSteps) {
        drawKeptSteps();
    }
    myDirectUntouched = false;
    return true;
}

KXQtPaintContext::CanvasStep &KXQtPaintContext::keepStep(CanvasStep::Kind kind, int x0, int y0,
                                                         int x1, int y1) {
    if (mySteps.empty()) {
        keepState();
    } else if (myStateChanged) {
        // A state the same as the one in force draws the same: only the
        // layout direction may differ, and the steps that depend on it
        // (text) set their own.
        const CanvasState &last = myStates.back();
        if (!(last.penKey == myPenKey && last.brushKey == myBrushKey && last.font == myFont)) {
            keepState();
        }
    }
    myStateChanged = false;
    mySteps.push_back(CanvasStep{kind, false, x0, y0, x1, y1, 0, QColor()});
    return mySteps.back();
}

void KXQtPaintContext::keepState() const {
    myStates.push_back(
        CanvasState{myFont, myPen, myBrush, myPainter->layoutDirection(), myPenKey, myBrushKey});
    mySteps.push_back(CanvasStep{CanvasStep::State, false, 0, 0, 0, 0,
                                 static_cast<int>(myStates.size()) - 1, QColor()});
    myStateChanged = false;
}

void KXQtPaintContext::dropKeptSteps() const {
    mySteps.clear();
    myStates.clear();
    myPixmaps.clear();
    myImages.clear();
    myTexts.clear();
    myStateChanged = false;
}

void KXQtPaintContext::drawKeptSteps() const {
    if (mySteps.empty()) {
        return;
    }
    QPainter &painter = *myCanvasPainter;
    const Qt::LayoutDirection direction = painter.layoutDirection();
    for (const CanvasStep &step : mySteps) {
        switch (step.kind) {
        case CanvasStep::State: {
            const CanvasState &state = myStates[static_cast<std::size_t>(step.index)];
            painter.setFont(state.font);
            painter.setPen(state.pen);
            painter.setBrush(state.brush);
            painter.setLayoutDirection(state.direction);
            break;
        }
        case CanvasStep::Fill:
            painter.fillRect(QRect(step.x0, step.y0, step.x1, step.y1), step.color);
            break;
        case CanvasStep::FillWithBrush:
            painter.fillRect(step.x0, step.y0, step.x1, step.y1, painter.brush());
            break;
        case CanvasStep::Text:
            painter.setLayoutDirection(step.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
            painter.drawText(step.x0, step.y0, decode(myTexts.data() + step.index, step.x1));
            break;
        case CanvasStep::Image:
            painter.drawImage(step.x0, step.y0, myImages[static_cast<std::size_t>(step.index)]);
            break;
        case CanvasStep::Pixmap:
            painter.drawPixmap(step.x0, step.y0, myPixmaps[static_cast<std::size_t>(step.index)]);
            break;
        case CanvasStep::Line:
            painter.drawPoint(step.x0, step.y0);
            painter.drawLine(step.x0, step.y0, step.x1, step.y1);
            painter.drawPoint(step.x1, step.y1);
            break;
        case CanvasStep::Ellipse:
            painter.drawEllipse(QRect(QPoint(step.x0, step.y0), QPoint(step.x1, step.y1)));
            break;
        }
    }
    dropKeptSteps();
    // The painter goes on from the context's own state, which changed with
    // it while the steps were kept only if it was lent.
    painter.setFont(myFont);
    painter.setPen(myPen);
    painter.setBrush(myBrush);
    painter.setLayoutDirection(direction);
}

bool KXQtPaintContext::isActive() const {
    return myWidth > 0 && myHeight > 0 && (myPixmap == nullptr || myPainter->isActive());
}

bool KXQtPaintContext::ensureCanvas() const {
    if (myPixmap == nullptr && myWidth > 0 && myHeight > 0) {
        myPixmap = new QPixmap(myWidth, myHeight);
        myCanvasPainter->begin(myPixmap);
        myCanvasPainter->setFont(myFont);
        myCanvasPainter->setPen(myPen);
        myCanvasPainter->setBrush(myBrush);
    }
    return isActive();
}

void KXQtPaintContext::setSize(int width, int height) {
    if (myDirect || (width == myWidth && height == myHeight)) {
        return;
    }
    if (myPixmap != nullptr) {
        // What was kept was drawn for the canvas going away.
        dropKeptSteps();
        myCanvasPainter->end();
        delete myPixmap;
        myPixmap = nullptr;
    }
    myWidth = 0;
    myHeight = 0;
    // A canvas needs the toolkit's GUI, as does measuring in its fonts.
    if (width <= 0 || height <= 0 ||
        qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
        return;
    }
    myWidth = width;
    myHeight = height;
    if (myFontPending) {
        myFontPending = false;
        setFont(myPendingFamily, myPendingSize, myPendingBold, myPendingItalic);
    }
}

void KXQtPaintContext::clear(KXColor color) {
    if (ensureCanvas()) {
        const QColor fill = toQColor(color);
        if (beforeStep(true)) {
            keepStep(CanvasStep::Fill, 0, 0, myPixmap->width(), myPixmap->height()).color = fill;
        }
        myPainter->fillRect(myPixmap->rect(), fill);
    }
}

void KXQtPaintContext::setFont(const std::string &family, int size, bool bold, bool italic) {
    if (!isActive()) {
        myFontPending = true;
        myPendingFamily = family;
        myPendingSize = size;
        myPendingBold = bold;
        myPendingItalic = italic;
        return;
    }
    const int weight = bold ? QFont::Bold : QFont::Normal;
    // The layout asks again for the font in force at nearly every line: it
    // is known without making a font to compare.
    if (myFamilySet && family == myFamily && (size <= 0 || myFont.pixelSize() == size) &&
        myFont.weight() == weight && myFont.italic() == italic) {
        return;
    }
    QFont font = myFont;
    bool changed = false;
    const QString name = QString::fromLatin1(family.data(), static_cast<int>(family.size()));
    if (font.family() != name) {
        font.setFamily(name);
        changed = true;
    }
    myFamily = family;
    myFamilySet = true;
    // Sizes are pixels, as on the device's 72 dpi panel.
    if (size > 0 && font.pixelSize() != size) {
        font.setPixelSize(size);
        changed = true;
    }
    if (font.weight() != weight) {
        font.setWeight(weight);
        changed = true;
    }
    if (font.italic() != italic) {
        font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
        changed = true;
    }
    if (!changed) {
        return;
    }
    myFont = font;
    myFontFacts.valid = false;
    myFontWordsAt = -1;
    if (myPainter->isActive()) {
        myPainter->setFont(myFont);
    }
    if (myDirect && !mySteps.empty()) {
        myStateChanged = true;
    }
    mySpaceWidth = -1;
    myFontMeasured = true;
}

void KXQtPaintContext::setColor(KXColor color, int lineStyle) {
    const bool dashed = lineStyle != SOLID_LINE;
    const std::uint32_t key = styleKey(color, dashed);
    myPen = QPen(QBrush(toQColor(color)), 1.0, dashed ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap,
                 Qt::BevelJoin);
    const bool changed = key != myPenKey;
    myPenKey = key;
    if (myPainter->isActive()) {
        myPainter->setPen(myPen);
        if (changed && myDirect && !myDirectUntouched) {
            myStateChanged = true;
        }
    }
}

void KXQtPaintContext::setFillColor(KXColor color, int fillStyle) {
    const bool patterned = fillStyle != SOLID_FILL;
    const std::uint32_t key = styleKey(color, patterned);
    myBrush = QBrush(toQColor(color), patterned ? Qt::Dense4Pattern : Qt::SolidPattern);
    const bool changed = key != myBrushKey;
    myBrushKey = key;
    if (myPainter->isActive()) {
        myPainter->setBrush(myBrush);
        if (changed && myDirect && !myDirectUntouched) {
            myStateChanged = true;
        }
    }
}

int KXQtPaintContext::width() const {
    return myWidth;
}

int KXQtPaintContext::height() const {
    return myHeight;
}

const KXQtPaintContext::FontFacts &KXQtPaintContext::measureFontFacts() const {
    if (!myFontFacts.valid) {
        // A font used before has them already.
        FontFacts &known = fontEntry().facts;
        if (known.valid) {
            myFontFacts = known;
            return myFontFacts;
        }
        // Kept between runs where the width tables keep them: a run that
        // finds them makes no font engine to lay the text out.
        const KXCharWidthTables *tables = KXViewHooks::installed().charWidths;
        const bool kept = tables != nullptr && tables->findFontFacts != nullptr;
        myFontFacts.key.clear();
        if (kept) {
            // Everything of the font that moves its metrics.
            myFontFacts.key =
                myFont.toString().toStdString() + "|" + std::to_string(myFont.stretch()) + "," +
                std::to_string(myFont.kerning()) + "," + std::to_string(myFont.letterSpacing()) +
                "," + std::to_string(myFont.wordSpacing()) + "," +
                std::to_string(myFont.capitalization()) + "," +
                std::to_string(myFont.styleStrategy()) + "," +
                std::to_string(myFont.hintingPreference());
        }
        KXCharWidthTables::FontFacts facts;
        if (!kept || !tables->findFontFacts(myFontFacts.key, facts)) {
            const QFontInfo info(myFont);
            const QFontMetrics metrics(myFont);
            facts = KXCharWidthTables::FontFacts{metrics.descent(), metrics.height(), info.weight(),
                                                 info.italic() ? 1 : 0, info.pixelSize()};
            if (kept && tables->keepFontFacts != nullptr) {
                tables->keepFontFacts(myFontFacts.key, facts);
            }
        }
        myFontFacts.tall = facts.height > 40;
        myFontFacts.boldOrItalic = facts.weight > QFont::Normal || facts.italic != 0;
        myFontFacts.pixelSize = myFont.pixelSize() > 0 ? myFont.pixelSize() : facts.pixelSize;
        myFontFacts.descent = facts.descent;
        myFontFacts.valid = true;
        known = myFontFacts;
    }
    return myFontFacts;
}

bool KXQtPaintContext::measuresByMetrics() const {
    const KXViewHooks &hooks = KXViewHooks::installed();
    if (hooks.charWidths == nullptr || hooks.fontSize == nullptr) {
        return true;
    }
    if (KXViewHooks::isContentsMode()) {
        return true;
    }
    const FontFacts &facts = fontFacts();
    if (facts.tall || facts.boldOrItalic) {
        return true;
    }
    // The tables hold the widths of one family at six sizes. A word drawn in
    // any other face or size (a heading, a code span, a size between the
    // steps) measured with them would be laid out at widths it is not drawn
    // at: lines of a few words with wide gaps, or words running into the
    // margin.
    const int font = hooks.fontIndex != nullptr ? *hooks.fontIndex : 0;
    return !KXCharWidthTables::hasRow(facts.pixelSize) || !hooks.charWidths->holds(font, myFamily);
}

int KXQtPaintContext::stringWidth(const char *text, int length, bool rtl) const {
    if (measuresByMetrics()) {
        return metricsStringWidth(text, length, rtl);
    }
    return tableStringWidth(text, length);
}

int KXQtPaintContext::tableStringWidth(const char *text, int length) const {
    const KXViewHooks &hooks = KXViewHooks::installed();
    // The size the words are drawn at, which the checks above made one of
    // the table's rows.
    const int size = fontFacts().pixelSize;
    const int font = hooks.fontIndex != nullptr ? *hooks.fontIndex : 0;
    const int row = KXCharWidthTables::sizeRow(size);
    if (text == nullptr || length <= 0) {
        return 0;
    }
    int width = 0;
    // Most words are ASCII, whose bytes are their characters, all of them
    // in the tables' Latin columns: they are measured from the row itself,
    // without making a string of them, an entry not measured yet measured
    // as any other. A word that leaves ASCII is measured on from there as
    // characters: the bytes before are whole characters of their own.
    int done = 0;
    const std::int32_t *widths = static_cast<unsigned char>(text[0]) < 0x80
                                     ? hooks.charWidths->rowToRead(font, row)
                                     : nullptr;
    if (widths != nullptr) {
        for (; done < length; ++done) {
            const unsigned char c = static_cast<unsigned char>(text[done]);
            if (c >= 0x80) {
                break;
            }
            const std::int32_t entry = widths[c];
            width += entry != KXCharWidthTables::UNMEASURED ? entry
                                                            : hooks.charWidths->width(font, row, c);
        }
    } else {
        // Outside the tables an ASCII word is no width at all.
        bool ascii = true;
        for (int i = 0; i < length && ascii; ++i) {
            ascii = static_cast<unsigned char>(text[i]) < 0x80;
        }
        if (ascii) {
            return 0;
        }
    }
    if (done == length) {
        return width;
    }
    // The whole word decoded, its ASCII bytes a character each: decoded
    // from where it leaves ASCII, a byte order mark there would be dropped.
    const QString string = decode(text, length);
    QFontMetrics *metrics = nullptr; // made only for a character outside the tables
    bool rowReady = false;
    for (int at = done; at < string.size(); ++at) {
        const QChar ch = string[at];
        const char16_t c = ch.unicode();
        if (KXCharWidthTables::isIdeograph(c)) {
            width += size;
        } else if (KXCharWidthTables::column(c) >= 0) {
            width += hooks.charWidths->width(font, row, c);
        } else {
            if (metrics == nullptr) {
                metrics = new QFontMetrics(myFont);
            }
            // A character no font claims measures in whichever fallbacks
            // are loaded: one outside the tables is measured with the
            // row's all loaded, as at any later reading. One that a font
            // claims measures alike without them (a non-spacing mark is no
            // width at all), and loading them costs a tenth of a short
            // book's layout.
            if (!rowReady && ch.category() != QChar::Mark_NonSpacing &&
                !measuresAlikeWhateverLoaded(*metrics, ch)) {
                if (hooks.charWidths->readyRow != nullptr) {
                    hooks.charWidths->readyRow(*hooks.charWidths, font, row);
                }
                rowReady = true;
            }
            width += metrics->horizontalAdvance(ch);
        }
    }
    delete metrics;
    return width;
}

std::unordered_map<std::string, int> &KXQtPaintContext::fontWordWidths() const {
    return fontEntry().widths;
}

KXQtPaintContext::FontWords &KXQtPaintContext::fontEntry() const {
    if (myFontWordsAt < 0) {
        const auto found =
            std::find_if(myFontWords.begin(), myFontWords.end(),
                         [this](const FontWords &entry) { return entry.font == myFont; });
        if (found != myFontWords.end()) {
            myFontWordsAt = static_cast<int>(found - myFontWords.begin());
        } else {
            if (myFontWords.size() >= MaxKeptWordFonts) {
                myFontWords.clear();
                myWordCount = 0;
            }
            myFontWords.push_back(FontWords{myFont, {}, FontFacts()});
            myFontWordsAt = static_cast<int>(myFontWords.size() - 1);
        }
    }
    return myFontWords[static_cast<std::size_t>(myFontWordsAt)];
}

int KXQtPaintContext::metricsStringWidth(const char *text, int length, bool) const {
    if (text == nullptr || length <= 0) {
        return 0;
    }
    std::unordered_map<std::string, int> &widths = fontWordWidths();
    std::string word(text, static_cast<std::size_t>(length));
    const auto found = widths.find(word);
    if (found != widths.end()) {
        return found->second;
    }
    const KXCharWidthTables *tables = KXViewHooks::installed().charWidths;
    const std::string &font = fontFacts().key;
    const bool kept = tables != nullptr && !font.empty() && tables->findWordWidth != nullptr;
    int width = 0;
    // Only a width that cannot change as fallbacks load is kept, here and
    // between runs.
    bool alike = kept && tables->findWordWidth(font, word, width);
    if (!alike) {
        const QFontMetrics metrics(myFont);
        const QString string = decode(text, length);
        width = metrics.horizontalAdvance(string);
        alike = measuresAlikeWhateverLoaded(metrics, myFont, string);
        if (alike && kept && tables->keepWordWidth != nullptr) {
            tables->keepWordWidth(font, word, width);
        }
    }
    if (alike) {
        if (myWordCount >= MaxKeptWordWidths) {
            for (FontWords &entry : myFontWords) {
                entry.widths.clear();
            }
            myWordCount = 0;
        }
        widths.emplace(std::move(word), width);
        ++myWordCount;
    }
    return width;
}

int KXQtPaintContext::spaceWidth() const {
    // The gap between two words is the space of the face and size they are
    // drawn in, measured as they are: a fixed width by text size alone
    // left the spaces of every line that is not stretched (a paragraph's
    // last, a heading, a contents line) a third narrower than the face's.
    if (!measuresByMetrics()) {
        return tableStringWidth(" ", 1);
    }
    // The font metrics' answer hangs on the font alone.
    if (mySpaceWidth < 0) {
        mySpaceWidth = metricsStringWidth(" ", 1, false);
    }
    return mySpaceWidth;
}

int KXQtPaintContext::stringHeight() const {
    if (KXViewHooks::isContentsMode()) {
        return 26;
    }
    return fontFacts().pixelSize + 2;
}

int KXQtPaintContext::descent() const {
    return myFontMeasured ? fontFacts().descent : 0;
}

void KXQtPaintContext::drawString(int x, int y, const char *text, int length, bool rtl) {
    if (!ensureCanvas()) {
        return;
    }
    const QString string = decode(text, length);
    if (beforeStep()) {
        const int kept = string.isEmpty() ? 0 : length;
        CanvasStep &step = keepStep(CanvasStep::Text, x, y, kept);
        step.rightToLeft = rtl;
        step.index = static_cast<int>(myTexts.size());
        if (kept > 0) {
            myTexts.append(text, static_cast<std::size_t>(kept));
        }
    }
    myPainter->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    myPainter->drawText(x, y, string);
}

void KXQtPaintContext::drawImage(int x, int y, const KXImageData &image) {
    const auto *data = dynamic_cast<const KXQtImageData *>(&image);
    if (data == nullptr || data->image() == nullptr || !ensureCanvas()) {
        return;
    }
    const QImage &picture = *data->image();
    if (beforeStep()) {
        myImages.push_back(picture);
        keepStep(CanvasStep::Image, x, y - picture.height()).index =
            static_cast<int>(myImages.size()) - 1;
    }
    myPainter->drawImage(x, y - picture.height(), picture);
}

void KXQtPaintContext::drawScaledImage(int x, int y, const KXImageData &image, int boxWidth,
                                       int boxHeight, int scalingType) {
    const auto *data = dynamic_cast<const KXQtImageData *>(&image);
    if (data == nullptr || data->image() == nullptr || !ensureCanvas()) {
        return;
    }
    const int w = imageWidth(image, boxWidth, boxHeight, scalingType);
    const int h = imageHeight(image, boxWidth, boxHeight, scalingType);
    if (w <= 0 || h <= 0) {
        return;
    }
    const QImage scaled =
        data->image()->scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (beforeStep()) {
        myImages.push_back(scaled);
        keepStep(CanvasStep::Image, x, y - scaled.height()).index =
            static_cast<int>(myImages.size()) - 1;
    }
    myPainter->drawImage(x, y - scaled.height(), scaled);
}

void KXQtPaintContext::drawPixmap(int x, int y, const QPixmap &pixmap) {
    if (!ensureCanvas()) {
        return;
    }
    if (beforeStep()) {
        myPixmaps.push_back(pixmap);
        keepStep(CanvasStep::Pixmap, x, y).index = static_cast<int>(myPixmaps.size()) - 1;
    }
    myPainter->drawPixmap(x, y, pixmap);
}

void KXQtPaintContext::drawLine(int x0, int y0, int x1, int y1) {
    if (!ensureCanvas()) {
        return;
    }
    if (beforeStep()) {
        keepStep(CanvasStep::Line, x0, y0, x1, y1);
    }
    myPainter->drawPoint(x0, y0);
    myPainter->drawLine(x0, y0, x1, y1);
    myPainter->drawPoint(x1, y1);
}

void KXQtPaintContext::fillRectangle(int x0, int y0, int x1, int y1) {
    if (!ensureCanvas()) {
        return;
    }
    const int left = std::min(x0, x1);
    const int top = std::min(y0, y1);
    const int width = std::max(x0, x1) - left + 1;
    const int height = std::max(y0, y1) - top + 1;
    if (beforeStep()) {
        keepStep(CanvasStep::FillWithBrush, left, top, width, height);
    }
    myPainter->fillRect(left, top, width, height, myPainter->brush());
}

void KXQtPaintContext::clearRectangle(int x0, int y0, int x1, int y1) {
    if (!ensureCanvas()) {
        return;
    }
    const int left = std::min(x0, x1);
    const int top = std::min(y0, y1);
    const int width = std::max(x0, x1) - left + 1;
    const int height = std::max(y0, y1) - top + 1;
    if (beforeStep()) {
        keepStep(CanvasStep::Fill, left, top, width, height).color = QColor(Qt::white);
    }
    myPainter->fillRect(left, top, width, height, Qt::white);
}

void KXQtPaintContext::drawFilledCircle(int x, int y, int r) {
    if (!ensureCanvas()) {
        return;
    }
    if (beforeStep()) {
        keepStep(CanvasStep::Ellipse, x - r, y - r, x + r, y + r);
    }
    myPainter->drawEllipse(QRect(QPoint(x - r, y - r), QPoint(x + r, y + r)));
}

std::string KXQtPaintContext::realFontFamilyName(const std::string &family) const {
    const QFont font(QString::fromLatin1(family.data(), static_cast<int>(family.size())));
    const QString real = QFontInfo(font).family();
    return real.isEmpty() ? DEFAULT_FAMILY : real.toUtf8().toStdString();
}

void KXQtPaintContext::fillFamiliesList(std::vector<std::string> &families) const {
    bool hasDefault = false;
    const QStringList names = QFontDatabase().families();
    for (const QString &name : names) {
        const std::string utf8 = name.toUtf8().toStdString();
        hasDefault = hasDefault || utf8 == DEFAULT_FAMILY;
        families.push_back(utf8);
    }
    if (!hasDefault) {
        families.push_back(DEFAULT_FAMILY);
    }
}
