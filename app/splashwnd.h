#pragma once

#include <QImage>
#include <QWidget>

/// The picture shown for a moment while the main window is being built. At
/// most one exists; it removes itself after 1.5 seconds.
class CSplashWnd : public QWidget {
    Q_OBJECT
public:
    static void EnableSplashScreen(bool enable);
    /// Shows the splash centred on the parent's screen unless splashes are
    /// disabled or one is already shown.
    static void ShowSplashScreen(QWidget* parent);
    /// The splash on screen, if any.
    static CSplashWnd* Current();

    static constexpr int kShowMilliseconds = 1500;

    ~CSplashWnd() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit CSplashWnd(QWidget* parent);

    QImage m_picture;
};
