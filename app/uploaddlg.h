#pragma once

#include "generator/boardupload.h"

#include <QDialog>

class CMenuloomDoc;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

/// Tools > Upload to Board: the board and the port, then the build Run
/// does and the upload, with progress, Cancel, the full output a click away
/// and a message that says what to do when it fails.
class CUploadDlg : public QDialog {
    Q_OBJECT
public:
    CUploadDlg(CMenuloomDoc& document, QWidget* parent = nullptr);
    ~CUploadDlg() override;

    /// The serial ports the system has, named by the USB chip or board
    /// their ids tell, plus ports typed in; the one chosen stays chosen.
    void RefreshPorts();

    QComboBox* BoardBox() const { return m_board; }
    QComboBox* PortBox() const { return m_port; }
    QPushButton* UploadButton() const { return m_upload; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* OutputButton() const { return m_showOutput; }
    QPushButton* OtherBoardButton() const { return m_otherBoard; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QLabel* MessageLabel() const { return m_message; }
    QPlainTextEdit* OutputView() const { return m_output; }
    CBoardUpload& Upload() { return m_run; }

private:
    void StartUpload();
    void SetBusy(bool busy);
    void ShowMessage(const QString& text, bool error);
    QString ProjectKey() const;

    CMenuloomDoc& m_document;
    CBoardUpload m_run;
    QComboBox* m_board;
    QComboBox* m_port;
    QPushButton* m_upload;
    QPushButton* m_cancel;
    QPushButton* m_showOutput;
    QPushButton* m_otherBoard;
    QProgressBar* m_progress;
    QLabel* m_message;
    QPlainTextEdit* m_output;
    QTimer* m_refresh;
    QString m_otherBoardId;
};

/// A serial port's name for people from its USB ids: "Arduino Uno",
/// "CH340", "FTDI", "CP210x"; "" when the ids tell nothing.
QString UsbSerialName(quint16 vendor, quint16 product);
