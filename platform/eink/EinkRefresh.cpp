/*
 * Moves pixels from the screen memory to the controller and decides when that happens.
 * einkRefreshPass() delivers posted repaints, composes them and picks a routine by UiFreshMode.
 * The routines it picks from do nothing unless the screen's pending flag is set, while
 * display_screen3() and display_screen4() compose for themselves and send regardless. Each routine
 * that runs ends by clearing the flag, which is how several repaints merge into one update. Every
 * transfer goes through sendArea(), which drives the shared chip object.
 */
#include "EinkRefresh.h"

#include "EinkLog.h"
#include "EinkScreen.h"
#include "bs_chip.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int OnePixelPerByte = 3;
constexpr int Waveform = 2;
constexpr int Lut = 0;
constexpr int BusyRegister = 0x338;

enum class Update { Full, Partial };

// Sends the packed pixels of an area and starts the update.
void sendArea(EinkScreen *screen, const QRect &area, const uchar *pixels, Update update) {
    // Set for each send, so that the shared chip object follows the screen passed in.
    bs_chip::instance().set_fd(screen->displayControllerFd());
    bs_cmd_ld_img_area(OnePixelPerByte, area.x(), area.y(), area.width(), area.height());
    // The count assumes one byte a pixel and no padding between rows: an area of 100 by 20 writes
    // 2000 bytes.
    bs_chip::instance().mem_burst_write(area.width() * area.height(), pixels);
    bs_cmd_ld_img_end();
    if (update == Update::Full) {
        disp_full_area(Waveform, Lut, area.x(), area.y(), area.width(), area.height());
    } else {
        disp_part_area(Waveform, Lut, area.x(), area.y(), area.width(), area.height());
    }
}

// Copies the rows of an area out of the screen memory, packed; null when
// the block cannot be had.
std::unique_ptr<uchar[]> copyRect(const QImage &image, const QRect &area) {
    const size_t w = size_t(area.width());
    // With nothrow a failed allocation comes back as null rather than as an exception, and the
    // callers then skip the send.
    std::unique_ptr<uchar[]> block(new (std::nothrow) uchar[w * size_t(area.height())]);
    if (!block) {
        return block;
    }
    for (int row = 0; row < area.height(); ++row) {
        std::memcpy(block.get() + w * size_t(row), image.constScanLine(area.y() + row) + area.x(),
                    w);
    }
    return block;
}

void sendWholeScreen(EinkScreen *screen, Update update) {
    const QImage &image = screen->image();
    const QRect area(0, 0, image.width(), image.height());
    // QImage pads its rows to a multiple of four bytes. At a width of 600 there is no padding and
    // the memory goes out in place; a width of 602 would have rows of 604 bytes and need packing
    // first.
    if (image.bytesPerLine() == image.width()) {
        sendArea(screen, area, image.constBits(), update);
        return;
    }
    std::unique_ptr<uchar[]> block = copyRect(image, area);
    if (block) {
        sendArea(screen, area, block.get(), update);
    }
}

// Waits until the controller has finished the update, within a time limit.
void waitUntilReady() {
    QElapsedTimer clock;
    clock.start();
    if (wait_reg_bit(BusyRegister, 0, 0, EinkReadyTimeoutMs) == 0) {
        // Both waits share one limit: if the first takes 300 ms of the 1000, the second gets 700.
        // The lower bound of 0 keeps an overrun from becoming a negative timeout.
        const int left = std::max(0, EinkReadyTimeoutMs - int(clock.elapsed()));
        if (wait_reg_bit(BusyRegister, 3, 0, left) == 0) {
            return;
        }
    }
    qWarning("eink: the controller is still busy after %d ms", EinkReadyTimeoutMs);
}

EinkScreen *pendingScreen() {
    EinkScreen *screen = EinkScreen::current();
    return screen != nullptr && screen->needsRefresh() ? screen : nullptr;
}

} // namespace

QRect einkRefreshArea(const FreshRect &rect, int screenWidth, int screenHeight) {
    // 64-bit sums: the application's numbers cannot overflow the clipping.
    long long left = rect.x;
    long long top = rect.y;
    long long right = left + rect.w;
    long long bottom = top + rect.h;
    left = std::max(left, 0LL);
    top = std::max(top, 0LL);
    right = std::min(right, static_cast<long long>(screenWidth));
    bottom = std::min(bottom, static_cast<long long>(screenHeight));
    // A zero or negative width or height ends here too, as does a rectangle wholly outside the
    // screen.
    if (right <= left || bottom <= top) {
        return QRect();
    }
    // On a screen 600 wide, x 11 with width 5 spans 11 to 16 and grows to 17. With x 595 the right
    // edge is already at 600, so the left one moves to 594 instead. Both end up 6 wide.
    if ((right - left) % 2 != 0) {
        if (right < screenWidth) {
            ++right;
        } else if (left > 0) {
            --left;
        }
    }
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

int display_screen_full() {
    EinkScreen *screen = pendingScreen();
    if (screen == nullptr) {
        return -1;
    }
    sendWholeScreen(screen, Update::Full);
    screen->setNeedsRefresh(false);
    return 0;
}

int display_screen_rect() {
    EinkScreen *screen = pendingScreen();
    if (screen == nullptr) {
        return -1;
    }
    const QImage &image = screen->image();
    const QRect area = einkRefreshArea(UiFreshRect, image.width(), image.height());
    // An empty area sends nothing, yet the pending flag is still cleared and the result is 0.
    if (!area.isEmpty()) {
        std::unique_ptr<uchar[]> block = copyRect(image, area);
        if (block) {
            sendArea(screen, area, block.get(), Update::Partial);
        }
    }
    screen->setNeedsRefresh(false);
    return 0;
}

int display_screen_part() {
    EinkScreen *screen = pendingScreen();
    if (screen == nullptr) {
        return -1;
    }
    sendWholeScreen(screen, Update::Partial);
    // Modes 2 and 4 both arrive here and differ only in this wait, which holds up the calling
    // thread.
    if (UiFreshMode == 4) {
        waitUntilReady();
    }
    screen->setNeedsRefresh(false);
    return 0;
}

int display_screen3() {
    qCDebug(lcEink, "display_screen3");
    EinkScreen *screen = EinkScreen::current();
    if (screen == nullptr) {
        return -1;
    }
    // This routine can be called outside a refresh pass, so it composes flushed contents itself
    // before sending.
    screen->composePending();
    sendWholeScreen(screen, Update::Partial);
    screen->setNeedsRefresh(false);
    return 0;
}

int display_screen4() {
    qCDebug(lcEink, "display_screen4");
    EinkScreen *screen = EinkScreen::current();
    if (screen == nullptr) {
        return -1;
    }
    screen->composePending();
    sendWholeScreen(screen, Update::Full);
    screen->setNeedsRefresh(false);
    return 0;
}

void einkRefreshPass() {
    EinkScreen *screen = EinkScreen::current();
    if (screen == nullptr) {
        return;
    }
    // The toolkit paints and composes through posted events; whatever it was
    // asked to repaint so far is drawn and composed first, so the panel gets
    // one update with all of it instead of one now and one a pass later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    // Handling UpdateLater can post a new UpdateRequest, so this type is delivered second; the
    // null receiver means every object of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // Composing can set the pending flag that the routines below test, so it has to come before
    // the switch.
    screen->composePending();
    switch (UiFreshMode) {
    case 0:
    case 3:
        display_screen_full();
        break;
    case 1:
        display_screen_rect();
        break;
    case 2:
    case 4:
        display_screen_part();
        break;
    // Other modes send nothing and leave the flag set, so the contents can still go out in a later
    // pass once the mode changes.
    default:
        break;
    }
}
