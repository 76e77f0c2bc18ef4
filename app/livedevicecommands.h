#pragma once

#include <QElapsedTimer>
#include <QObject>

struct CCompilerError;
class CDevicePane;
class CLiveDeviceRun;
class CMainFrame;
class CMenuloomDoc;
class QDockWidget;

/// Tools > Run on Simulated Board (F5), Stop and Reset, Tools > General
/// Settings, and the Device pane they show the device in. While the device
/// runs, the canvas marks the screen or menu it shows; a compiler error in
/// a code block's code opens that code at the line on a double-click.
class CLiveDeviceCommands : public QObject {
    Q_OBJECT
public:
    CLiveDeviceCommands(CMenuloomDoc& document, CMainFrame& frame);

    CDevicePane* Pane() const { return m_pane; }
    QDockWidget* Dock() const { return m_dock; }
    CLiveDeviceRun& Run() const { return *m_run; }

    /// Runs the design as it is now: generates, builds, starts the device.
    void RunDevice();
    void StopDevice();
    /// Another project took the designer: the last one's device stops and
    /// the pane is cleared.
    void ForgetDevice();
    /// The Device pane in a window of its own, or docked again.
    void SetDetached(bool detached);
    void OpenSettings();

private:
    void ConnectRun();
    void ShowObject(int id);
    void OpenError(int blockId, int codeLine);
    void GiveTheDeviceRoom();
    /// A compiler error as the pane lists it.
    QString ErrorText(const CCompilerError& error) const;

    CMenuloomDoc& m_document;
    CMainFrame& m_frame;
    QDockWidget* m_dock = nullptr;
    CDevicePane* m_pane = nullptr;
    CLiveDeviceRun* m_run = nullptr;
    /// From Run to the first frame with text on the display.
    QElapsedTimer m_sinceRun;
    bool m_firstFrameSeen = false;
};
