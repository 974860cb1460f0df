#ifndef FRAMETESTMODAL_H
#define FRAMETESTMODAL_H

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

// Accepts the next modal dialog of the frame's tests once it shows (or
// gives up after 3 seconds).
inline void frameTestAnswerNextModal() {
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll] {
        for (QWidget *top : QApplication::allWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(top);
            if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) {
                dialog->accept();
                poll->deleteLater();
                return;
            }
        }
    });
    poll->start(5);
    QTimer::singleShot(3000, poll, [poll] { poll->deleteLater(); });
}

#endif // FRAMETESTMODAL_H
