/*
 * Sets UiFreshMode to 2 on construction and closes itself through a 1 ms single shot, which needs
 * a running event loop.
 */
#include "MWDialog.h"

#include <QTimer>

#include "EinkGlobals.h"

MWDialog::MWDialog(QWidget *parent) : QDialog(parent) {
    UiFreshMode = 2;
    QTimer::singleShot(1, this, &MWDialog::close_slot);
}

MWDialog::~MWDialog() = default;

void MWDialog::close_slot() {
    close();
}

void MWDialog::hide_slot() {
    setVisible(false);
}
