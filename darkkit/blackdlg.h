#pragma once

#include <QDialog>
#include <QFont>

/// Base of every dialog and pane of the program: draws its own dark panel,
/// and for pop-up dialogs the title band, the close box and the bottom
/// strip. Dialogs place their controls in pixels as their templates would,
/// then call InitDarkDialog() once, which moves them below the title band
/// (and into the bottom strip) unless the automatic layout is switched off.
class CBlackDlg : public QDialog {
    Q_OBJECT
public:
    /// A child dialog (a pane's content) has no title band, no frame and no
    /// bottom strip; a pop-up dialog is frameless and draws its own.
    explicit CBlackDlg(QWidget* parent = nullptr, bool child = false);

    bool IsChildDialog() const { return m_child; }

    void SetBottomStrip(bool on) { m_bottomStrip = on; }
    bool HasBottomStrip() const { return m_bottomStrip && !m_child; }
    /// Opts out of moving the controls at initialisation.
    void SetAutoLayout(bool on) { m_autoLayout = on; }
    void SetCloseBoxCloses(bool on) { m_closeBoxCloses = on; }

    /// Lays out the controls placed so far (see class comment). Call once,
    /// after the derived dialog created its controls. It measures against
    /// the dialog's current height and does not resize it, so size the
    /// dialog first, title area and bottom strip included.
    void InitDarkDialog();

    /// Grows buttons and labels whose text the font draws wider or taller
    /// than their template rectangle gives, into the free room beside them
    /// (up to the panel's edge). InitDarkDialog runs it first; dialogs that
    /// lay out on their own may call it.
    void FitTextsToFont();

    /// The dialog font: the system's title font at normal weight.
    static QFont DialogFont();

    /// Where the close box is drawn, in client coordinates.
    QRect CloseBoxRect() const;

    static constexpr int kTitleAreaHeight = 30;
    static constexpr int kBottomStripHeight = 38;
    /// Controls whose bottom edge lies this close to the client bottom go
    /// into the bottom strip.
    static constexpr int kBottomStripReach = 68;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_child = false;
    bool m_bottomStrip = true;
    bool m_autoLayout = true;
    bool m_closeBoxCloses = true;
    bool m_closeBoxHover = false;
    bool m_moving = false;
    QPoint m_moveOffset;
};
