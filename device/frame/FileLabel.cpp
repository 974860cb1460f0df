#include "FileLabel.h"

#include "DeviceFont.h"
#include "ElidedLabel.h"

FileLabel::FileLabel(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) {
    captionLabel = new ElidedLabel(this);
    captionLabel->setGeometry(0, 0, 365, 29);
    captionLabel->setFont(deviceFont(DefaultFontFamily, 18));
    detailLabel = new ElidedLabel(this);
    detailLabel->setGeometry(0, 26, 365, 24);
    detailLabel->setFont(deviceFont(DefaultFontFamily, 16));
}

FileLabel::~FileLabel() {
    delete captionLabel;
    delete detailLabel;
}

void FileLabel::setCaption(const QString &caption) {
    const bool twoLines = caption.contains(QLatin1Char('\n'));
    if (twoLines != twoLines_) {
        twoLines_ = twoLines;
        const QRect cell = geometry();
        setGeometry(twoLines ? cell.adjusted(0, -9, 0, 7) : cell.adjusted(0, 9, 0, -7));
        captionLabel->setGeometry(0, 0, width(), twoLines ? 42 : 29);
        detailLabel->setGeometry(0, twoLines ? 42 : 26, width(), twoLines ? 22 : 24);
    }
    captionLabel->setText(caption);
}
