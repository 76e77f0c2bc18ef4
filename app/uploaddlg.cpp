/*
 * Drives an upload from a dialog: the board and port lists feed CBoardUpload, whose signals report
 * back status, progress, output and each kind of failure or success. The board and port are
 * remembered per project in QSettings under a key made from the document's path. They are restored
 * when the dialog opens and saved each time an upload starts. A timer refreshes the port list
 * every second while keeping the chosen port, and SetBusy locks the choices while a run goes on
 * and frees them on every outcome, Cancel included.
 */
#include "app/uploaddlg.h"

#include "model/menuloomdoc.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

// Looks the ids up in a fixed table, and the first match wins. An entry with product 0 would match
// any product, but every entry in the table needs an exact product. So a port with only a vendor
// id, passed in as product 0, gets no name.
QString UsbSerialName(quint16 vendor, quint16 product)
{
    struct Known {
        quint16 vendor;
        quint16 product; // 0: any
        const char* name;
    };
    static const Known kKnown[] = {
        { 0x2341, 0x0043, "Arduino Uno" },
        { 0x2341, 0x0001, "Arduino Uno" },
        { 0x2A03, 0x0043, "Arduino Uno" },
        { 0x2341, 0x0243, "Arduino Uno" },
        { 0x2341, 0x0010, "Arduino Mega 2560" },
        { 0x2341, 0x0042, "Arduino Mega 2560" },
        { 0x2A03, 0x0042, "Arduino Mega 2560" },
        { 0x1A86, 0x7523, "CH340" },
        { 0x0403, 0x6001, "FTDI" },
        { 0x10C4, 0xEA60, "CP210x" },
    };
    for (const Known& known : kKnown) {
        if (known.vendor == vendor && (known.product == 0 || known.product == product))
            return QString::fromLatin1(known.name);
    }
    return {};
}

CUploadDlg::CUploadDlg(CMenuloomDoc& document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_board(new QComboBox(this))
    , m_port(new QComboBox(this))
    , m_upload(new QPushButton(QStringLiteral("&Upload"), this))
    , m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_showOutput(new QPushButton(QStringLiteral("Show &Output"), this))
    , m_otherBoard(new QPushButton(this))
    , m_progress(new QProgressBar(this))
    , m_message(new QLabel(this))
    , m_output(new QPlainTextEdit(this))
    , m_refresh(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Upload to Board"));
    for (const CUploadBoard& board : UploadBoards())
        m_board->addItem(board.name, board.id);
    // Typed ports count too: a board behind an unusual adapter, a
    // simulated one on a pseudo-terminal.
    m_port->setEditable(true);
    // Typed text is never added as an item, so the list holds only detected ports and a typed port
    // lives in the edit text alone.
    m_port->setInsertPolicy(QComboBox::NoInsert);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_output->setReadOnly(true);
    m_output->setMinimumHeight(160);
    m_output->hide();
    m_otherBoard->hide();
    m_showOutput->setCheckable(true);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_cancel->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Board:"), m_board);
    form->addRow(QStringLiteral("&Port:"), m_port);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_showOutput);
    buttons->addStretch();
    buttons->addWidget(m_upload);
    buttons->addWidget(m_cancel);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_progress);
    layout->addWidget(m_message);
    layout->addWidget(m_otherBoard);
    layout->addWidget(m_output, 1);
    layout->addLayout(buttons);
    resize(520, 260);

    // The last board and port of this project first.
    QSettings settings;
    const QString key = ProjectKey();
    const int board = m_board->findData(settings.value(QStringLiteral("Upload/Board/") + key).toString());
    if (board >= 0)
        m_board->setCurrentIndex(board);
    // The ports are listed before the saved port is looked up; a saved port not present now is put
    // back as typed text.
    RefreshPorts();
    const QString lastPort = settings.value(QStringLiteral("Upload/Port/") + key).toString();
    if (!lastPort.isEmpty()) {
        const int index = m_port->findData(lastPort);
        if (index >= 0)
            m_port->setCurrentIndex(index);
        else
            m_port->setEditText(lastPort);
    }

    m_refresh->setInterval(1000);
    connect(m_refresh, &QTimer::timeout, this, &CUploadDlg::RefreshPorts);
    m_refresh->start();
    connect(m_upload, &QPushButton::clicked, this, &CUploadDlg::StartUpload);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Cancel frees the controls and reports right away, without waiting for the run to report
        // back.
        m_run.Cancel();
        SetBusy(false);
        ShowMessage(QStringLiteral("Upload cancelled."), true);
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_showOutput, &QPushButton::toggled, m_output, &QWidget::setVisible);
    connect(m_otherBoard, &QPushButton::clicked, this, [this] {
        const int index = m_board->findData(m_otherBoardId);
        if (index >= 0)
            m_board->setCurrentIndex(index);
        m_otherBoard->hide();
        StartUpload();
    });

    connect(&m_run, &CBoardUpload::Status, this, [this](const QString& text) { ShowMessage(text, false); });
    connect(&m_run, &CBoardUpload::Progress, m_progress, &QProgressBar::setValue);
    connect(&m_run, &CBoardUpload::OutputAdded, this, [this](const QString& text) {
        m_output->moveCursor(QTextCursor::End);
        m_output->insertPlainText(text);
    });
    connect(&m_run, &CBoardUpload::GenerationFailed, this, [this](const QString& message, int blockId) {
        SetBusy(false);
        // A block id of 0 means the generator named no block to lead to.
        if (blockId != 0)
            m_document.ShowProblemAt(blockId);
        ShowMessage(message, true);
    });
    connect(&m_run, &CBoardUpload::BuildFailed, this, [this](const QString&, const QString&) {
        SetBusy(false);
        ShowMessage(QStringLiteral("The build failed: Run on Simulated Board (F5) lists the errors and leads to "
                                   "their blocks; the full output is below."),
            true);
        // The build output is shown at once, as the message points to it.
        m_showOutput->setChecked(true);
    });
    connect(&m_run, &CBoardUpload::Failed, this, [this](const CUploadFailure& failure) {
        SetBusy(false);
        ShowMessage(failure.message, true);
        // The failure may name another board to try. The button appears only when that board is in
        // the list, and its click switches to it and starts again.
        m_otherBoardId = failure.otherBoard;
        const int index = m_board->findData(failure.otherBoard);
        if (index >= 0) {
            m_otherBoard->setText(QStringLiteral("Upload as %1").arg(m_board->itemText(index)));
            m_otherBoard->show();
        }
    });
    connect(&m_run, &CBoardUpload::Finished, this,
        [this](double seconds, const CProgramSize& size, const CUploadBoard& board) {
            SetBusy(false);
            // Seconds are shown with one decimal, so 12.34 reads as 12.3.
            ShowMessage(QStringLiteral("Done in %1 s. Flash: %2; RAM: %3.")
                            .arg(QString::number(seconds, 'f', 1), SizeShare(size.flash, board.maxFlash),
                                SizeShare(size.ram, board.maxRam)),
                false);
        });
}

CUploadDlg::~CUploadDlg()
{
    m_run.Cancel();
}

QString CUploadDlg::ProjectKey() const
{
    // Per project: the file's path, its slashes kept out of the key.
    QString key = m_document.PathName();
    if (key.isEmpty())
        key = QStringLiteral("untitled");
    // Hex of the UTF-8 path keeps slashes out of the settings key: "a/b" becomes "612f62". Every
    // new document shares the one key made from "untitled".
    return QString::fromLatin1(key.toUtf8().toHex());
}

void CUploadDlg::RefreshPorts()
{
    // The current port is taken first: as its path when it is a listed item, and as the typed text
    // otherwise. This comes first because adding and removing items below can move the current
    // index.
    const QString chosen = m_port->currentData().toString().isEmpty() ? m_port->currentText()
                                                                     : m_port->currentData().toString();
    QStringList seen;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const QString path = info.systemLocation();
        seen << path;
        QString label = path;
        const QString name = info.hasVendorIdentifier()
            ? UsbSerialName(info.vendorIdentifier(), info.hasProductIdentifier() ? info.productIdentifier() : 0)
            : QString();
        if (!name.isEmpty())
            label += QStringLiteral(" (") + name + QLatin1Char(')');
        const int index = m_port->findData(path);
        // A port already listed keeps its place; only its label is renewed.
        if (index < 0)
            m_port->addItem(label, path);
        else
            m_port->setItemText(index, label);
    }
    // Ports that went away leave the list; a typed one is not in it.
    for (int i = m_port->count() - 1; i >= 0; --i) {
        if (!seen.contains(m_port->itemData(i).toString()))
            m_port->removeItem(i);
    }
    // A chosen port that vanished stays as typed text, so a board briefly unplugged is not lost.
    const int index = m_port->findData(chosen);
    if (index >= 0)
        m_port->setCurrentIndex(index);
    else
        m_port->setEditText(chosen);
}

void CUploadDlg::StartUpload()
{
    // The typed text is used when the current item has no path or the edit text was changed from
    // the item's label. Otherwise the item's path is used, without the "(Arduino Uno)"-style
    // suffix of its label.
    const QString port = m_port->currentData().toString().isEmpty() || m_port->currentText() != m_port->itemText(m_port->currentIndex())
        ? m_port->currentText().trimmed()
        : m_port->currentData().toString();
    const std::optional<CUploadBoard> board = FindUploadBoard(m_board->currentData().toString());
    if (!board) {
        ShowMessage(QStringLiteral("No board: is the Arduino core (arduino-core-avr) installed?"), true);
        return;
    }
    if (port.isEmpty()) {
        ShowMessage(QStringLiteral("No port: plug the board in and choose its port."), true);
        return;
    }
    // Board and port are saved before the run starts, so they are remembered even when the upload
    // fails.
    QSettings settings;
    settings.setValue(QStringLiteral("Upload/Board/") + ProjectKey(), board->id);
    settings.setValue(QStringLiteral("Upload/Port/") + ProjectKey(), port);
    // Output, the other-board offer and progress from an earlier run are cleared before the new
    // one.
    m_output->clear();
    m_otherBoard->hide();
    m_progress->setValue(0);
    SetBusy(true);
    m_run.Start(m_document.Design(), m_document.Project().m_projectName, *board, port);
}

void CUploadDlg::SetBusy(bool busy)
{
    // Close is not touched, so it stays usable while a run goes on.
    m_upload->setEnabled(!busy);
    m_cancel->setEnabled(busy);
    m_board->setEnabled(!busy);
    m_port->setEnabled(!busy);
}

void CUploadDlg::ShowMessage(const QString& text, bool error)
{
    m_message->setText(text);
    m_message->setProperty("error", error);
}
