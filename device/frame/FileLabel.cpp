#include "FileLabel.h"

#include "DeviceFont.h"

FileLabel::FileLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) {
    captionLabel = new QLabel(this);
    captionLabel->setGeometry(0, 0, 365, 29);
    captionLabel->setFont(deviceFont(DefaultFontFamily, 18));
    detailLabel = new QLabel(this);
    detailLabel->setGeometry(0, 26, 365, 24);
    detailLabel->setFont(deviceFont(DefaultFontFamily, 16));
}

FileLabel::~FileLabel() {
    delete captionLabel;
    delete detailLabel;
}
