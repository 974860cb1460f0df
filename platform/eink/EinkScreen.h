#ifndef EINKSCREEN_H
#define EINKSCREEN_H

#include <QtFbSupport/private/qfbscreen_p.h>

class EinkTransport;

// The e-paper screen: 600 x 800 pixels, one byte a pixel. Windows compose
// into the screen memory as on any frame-buffer screen, but nothing reaches
// the panel by itself: a composition that brings a window's flushed contents
// (or a window leaving or moving) marks the screen as needing a refresh, and
// the refresh of the event loop loads the memory into the controller. A
// window that has never been painted is left out, so showing one costs a
// single update, with its contents.
class EinkScreen : public QFbScreen {
public:
    static constexpr int Width = 600;
    static constexpr int Height = 800;

    // The transport (not owned) reports the controller's descriptor.
    explicit EinkScreen(EinkTransport *transport);
    ~EinkScreen() override;

    // The screen every refresh works on; null while none exists.
    static EinkScreen *current();

    bool initialize() override;
    QDpi logicalDpi() const override;
    Flags flags() const override;
    QString name() const override { return QStringLiteral("eink"); }
    QPixmap grabWindow(WId window, int x, int y, int width, int height) const override;

    bool needsRefresh() const { return m_needsRefresh; }
    // Clearing the flag tells the application that a refresh ran
    // (UiNeedDelayFresh).
    void setNeedsRefresh(bool flag);
    virtual int displayControllerFd() const;

    // A window's contents were flushed to the screen: one repaint, which
    // marks the screen for refresh unless UiSkipFresh asks to skip it.
    void contentsArrived() { markRepaint(m_contentsArrived); }
    // A window left, moved or changed its place in the stack: a repaint too.
    void stackChanged() { markRepaint(m_stackChanged); }
    void removeWindow(QFbWindow *window) override;
    void raise(QFbWindow *window) override;
    void lower(QFbWindow *window) override;

    // The screen memory.
    const QImage &image() const { return mScreenImage; }
    // Composes at once what windows have flushed but the screen has not yet
    // taken, so that a refresh sends the latest contents.
    void composePending();

protected:
    QRegion doRedraw() override;

private:
    EinkTransport *m_transport;
    bool m_needsRefresh = false;
    // Consumes one UiSkipFresh, else sets the flag.
    static void markRepaint(bool &flag);
    bool m_contentsArrived = false;
    bool m_stackChanged = false;
};

#endif // EINKSCREEN_H
