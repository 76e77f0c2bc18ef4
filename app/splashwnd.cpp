/*
 * Keeps at most one splash widget through a file-level pointer that ShowSplashScreen sets and the
 * destructor clears. Showing does nothing until EnableSplashScreen(true) is called, since the flag
 * starts false.
 */
#include "app/splashwnd.h"

#include "app/splashpicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
bool g_enabled = false;
CSplashWnd* g_current = nullptr;
} // namespace

void CSplashWnd::EnableSplashScreen(bool enable)
{
    g_enabled = enable;
}

CSplashWnd* CSplashWnd::Current()
{
    return g_current;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent)
{
    if (!g_enabled || g_current)
        return;
    g_current = new CSplashWnd(parent);
}

CSplashWnd::CSplashWnd(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , m_picture(SplashPicture())
{
    // Closing on the timer deletes the widget, and the destructor then frees the slot so a later
    // ShowSplashScreen can show another.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_picture.size());
    // The parent is not placed yet while it is being built, so centre on
    // the screen it will appear on.
    QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    QTimer::singleShot(kShowMilliseconds, this, &QWidget::close);
    show();
    // repaint paints at once, so the picture appears before the event loop runs while the main
    // window is built.
    repaint();
}

CSplashWnd::~CSplashWnd()
{
    if (g_current == this)
        g_current = nullptr;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, width() - 1, height() - 1);
}
