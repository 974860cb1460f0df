#ifndef TEMPLATEPAGEWINDOW_H
#define TEMPLATEPAGEWINDOW_H

#include "StorePackageHooks.h"
#include "Template.h"

#include <QObject>
#include <QPointer>

// The store window as the package opener sees it: a page window over the
// page file (or the unpacked package page) that asks to be replaced when
// one of its links opens another page. It owns its window.
class TemplatePageWindow : public QObject, public StorePageWindow {
    Q_OBJECT

public:
    TemplatePageWindow();
    ~TemplatePageWindow() override;

    void setGeometry(int x, int y, int width, int height) override;
    void show() override;
    void hide() override;
    void deleteLater() override;
    bool isShown() const override;
    void onReplace(std::function<void(const QString &)> replace) override;

    Template *window() const { return page; }

private:
    QPointer<Template> page;
};

// Lets the package opener show its loading message and its pages in store
// windows.
void installStorePageWindow();

#endif // TEMPLATEPAGEWINDOW_H
