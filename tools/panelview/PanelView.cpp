#include "PanelView.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPixmap>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "PanelKeyMap.h"

PanelView::PanelView(const QString &framesFolder, const QString &buttons, QWidget *parent)
    : QLabel(parent), frames_(framesFolder), buttons_(buttons) {
    setFixedSize(600, 800);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setStyleSheet(QStringLiteral("background: #808080"));
    setWindowTitle(QStringLiteral("Quillo panel"));
    connect(&poll_, &QTimer::timeout, this, &PanelView::refresh);
    poll_.start(150);
    refresh();
}

PanelView::~PanelView() {
    if (buttonsFd_ >= 0) {
        ::close(buttonsFd_);
    }
}

void PanelView::refresh() {
    // Frame names count up with fixed width: the last in name order is the
    // newest.
    const QStringList names = QDir(frames_).entryList({QStringLiteral("frame-*.png")}, QDir::Files,
                                                      QDir::Name | QDir::Reversed);
    if (names.isEmpty() || names.first() == shown_) {
        return;
    }
    QPixmap frame;
    // A frame still being written does not load yet; the next poll takes it.
    if (!frame.load(frames_ + QLatin1Char('/') + names.first(), "PNG")) {
        return;
    }
    shown_ = names.first();
    setPixmap(frame);
}

bool PanelView::press(int deviceKey) {
    if (buttonsFd_ < 0) {
        // Without a reader (the program not started yet) the FIFO refuses
        // a writer that must not block.
        buttonsFd_ =
            ::open(QFile::encodeName(buttons_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (buttonsFd_ < 0) {
            std::fprintf(stderr, "panelview: no reader on %s\n", qPrintable(buttons_));
            return false;
        }
    }
    const unsigned char bytes[2] = {static_cast<unsigned char>(deviceKey),
                                    static_cast<unsigned char>(deviceKey + 128)};
    if (::write(buttonsFd_, bytes, 2) != 2) {
        // The reader went away: open afresh on the next key.
        ::close(buttonsFd_);
        buttonsFd_ = -1;
        return false;
    }
    return true;
}

void PanelView::keyPressEvent(QKeyEvent *event) {
    if (PanelKeyMap::isQuit(event->key(), event->text())) {
        close();
        return;
    }
    const int key = PanelKeyMap::deviceKey(event->key(), event->text());
    if (key == 0) {
        QLabel::keyPressEvent(event);
        return;
    }
    press(key);
}
