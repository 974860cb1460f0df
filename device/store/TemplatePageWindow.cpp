#include "TemplatePageWindow.h"

#include "ReadVQKInfoHandle.h"
#include "StorePackageLoadingDialog.h"
#include "Template.h"

TemplatePageWindow::TemplatePageWindow() : page(new Template(nullptr)) {}

TemplatePageWindow::~TemplatePageWindow() {
    delete page.data();
}

void TemplatePageWindow::setGeometry(int x, int y, int width, int height) {
    if (page)
        page->setGeometry(x, y, width, height);
}

void TemplatePageWindow::show() {
    if (page)
        page->show();
}

void TemplatePageWindow::hide() {
    if (page)
        page->hide();
}

bool TemplatePageWindow::isShown() const {
    return page && page->isVisible();
}

void TemplatePageWindow::deleteLater() {
    QObject::deleteLater();
}

void TemplatePageWindow::onReplace(std::function<void(const QString &)> replace) {
    if (!page)
        return;
    // The opener replaces this window by one on the page it names; this
    // one goes once control is back in the event loop.
    connect(page.data(), &Template::destory_signal, this,
            [replace](const QString &pageFile) { replace(pageFile); });
}

void installStorePageWindow() {
    ReadVQKInfoHandle::hooks.makeLoadingDialog = [] { return new StorePackageLoadingDialog; };
    ReadVQKInfoHandle::hooks.makePageWindow = [] { return new TemplatePageWindow; };
}
