#ifndef STORETEXTBOX_H
#define STORETEXTBOX_H

#include <QTextEdit>
#include <QUrl>
#include <QVariant>

// The text box of a package's long text. The text is the package's own
// markup: its pictures ("<img>", a file or a data address) are decoded here
// through the shared picture reader rather than by the text document, which
// would decode a picture at whatever size it claims. A picture that cannot
// be shown leaves a white point in its place.
class StoreTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit StoreTextBox(QWidget *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

#endif // STORETEXTBOX_H
