// The designer's entry point.
#include "app/mainframe.h"
#include "app/menuloomapp.h"
#include "darkkit/darktheme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

/// For start-up checks on a real display: reports how long the window took
/// to appear, then closes it as a user would.
class CloseWhenShown : public QObject {
public:
    CloseWhenShown(QWidget* window, const QElapsedTimer& clock)
        : m_window(window)
        , m_clock(clock)
    {
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !m_reported && m_window->windowHandle()->isExposed()) {
            m_reported = true;
            std::printf("window shown after %lld ms\n", static_cast<long long>(m_clock.elapsed()));
            std::fflush(stdout);
            QTimer::singleShot(0, m_window, &QWidget::close);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
    const QElapsedTimer& m_clock;
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tallowin"));
    QApplication::setApplicationName(QStringLiteral("Menuloom"));
    // Lets the desktop match the running window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("com.tallowin.Menuloom"));
    ApplyDarkTheme(application);

    CMenuloomApp app;
    const bool probe = qEnvironmentVariableIsSet("MENULOOM_CLOSE_WHEN_SHOWN");
    if (!app.InitInstance(QApplication::arguments(), !probe))
        return 1;
    std::unique_ptr<CloseWhenShown> closer;
    if (probe)
        closer = std::make_unique<CloseWhenShown>(app.MainFrame(), clock);
    return application.exec();
}
