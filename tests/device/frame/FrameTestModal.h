#ifndef FRAMETESTMODAL_H
#define FRAMETESTMODAL_H

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <string>

// The test running now, "" between tests.
inline std::string frameTestCurrentTest() {
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    return test == nullptr ? std::string()
                           : std::string(test->test_suite_name()) + "." + test->name();
}

// Accepts the next modal dialog of the frame's tests once it shows (or
// gives up after 3 seconds). Only the test that asked is answered: a poll
// its test did not use goes with it, and never accepts the dialog of a
// test run after it.
inline void frameTestAnswerNextModal() {
    auto *poll = new QTimer;
    const std::string owner = frameTestCurrentTest();
    QObject::connect(poll, &QTimer::timeout, [poll, owner] {
        if (frameTestCurrentTest() != owner) {
            poll->deleteLater();
            return;
        }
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
