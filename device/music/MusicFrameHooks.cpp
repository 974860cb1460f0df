/*
 * Supplies working defaults for each hook except soundCodecOn, which stays null, and holds the
 * single shared set that callers read or overwrite.
 */
#include "MusicFrameHooks.h"

#include <QPixmap>
#include <QPushButton>
#include <QVariant>

#include <atomic>

#include "DeviceFont.h"

namespace {

// Atomic, because the default hooks may be called from several threads.
std::atomic<int> musicFrameHooksPlaying{0};
int musicFrameHooksReturnStatus = 255;

} // namespace

MusicFrameHooks::MusicFrameHooks()
    : playing([] { return musicFrameHooksPlaying.load(); }),
      setPlaying([](int state) { musicFrameHooksPlaying = state; }),
      cardRemovalHandled([] { return false; }), soundCodecOn(nullptr),
      batteryLevel([] { return 5; }), fontFamily([] { return DefaultFontFamily; }),
      makeButton([](QWidget *parent) { return new QPushButton(parent); }),
      setButtonText([](QPushButton *button, const QString &text) { button->setText(text); }),
      setButtonPicture([](QPushButton *button, const QString &path) {
          // An icon does not keep its path, so the property holds it for reading back.
          button->setProperty("picture", path);
          button->setIcon(QPixmap(path));
      }),
      runMainMenu([](int, int) {}), reshowScreen([](int) { return false; }),
      returnStatus([] { return musicFrameHooksReturnStatus; }),
      setReturnStatus([](int status) { musicFrameHooksReturnStatus = status; }) {}

MusicFrameHooks &musicFrameHooks() {
    // Built on the first call, which C++ makes safe between threads; later changes to its members
    // are not guarded.
    static MusicFrameHooks hooks;
    return hooks;
}
