/*
 * Builds the General Settings dialog from controls placed in dialog units and loads the stored
 * Arduino tool and board into them. UpdateFound keeps the path controls and the found-tool note in
 * step with the tool list. Nothing is stored until Apply is called, which writes the tool kind,
 * its path and the board back to the settings. The constructor reads the kind back from which of
 * the two stored paths is non-empty.
 */
#include "app/simulatorsettingsdlg.h"

#include "generator/arduinotoolchain.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackcombobox.h"
#include "darkkit/blackedit.h"
#include "darkkit/dialogunits.h"
#include "darkkit/headstatic.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>

namespace {

// Names a control and sets its geometry from dialog units measured on the dialog font, so the
// layout scales with that font. It returns the control so the caller can keep it.
template <typename Control> Control* Place(Control* control, const char* name, int x, int y, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(CDialogUnits(CBlackDlg::DialogFont()).Rect(x, y, width, height));
    return control;
}

// The entries of the tool list, in order.
enum ToolChoice { FindTool = 0, UseArduinoCli = 1, UseArduinoBuilder = 2 };

} // namespace

CSimulatorSettingsDlg::CSimulatorSettingsDlg(QWidget* parent)
    : CBlackDlg(parent)
{
    setObjectName(QStringLiteral("simulatorSettingsDlg"));
    setWindowTitle(QStringLiteral("General Settings"));
    const QRect size = CDialogUnits(CBlackDlg::DialogFont()).Rect(0, 0, 280, 150);
    // The title area height is added on top of the 150 units of client area.
    resize(size.width(), size.height() + kTitleAreaHeight);

    Place(new CHeadStatic(QStringLiteral("Arduino tool for Run on Simulated Board"), this), "toolHeading", 12, 7, 256,
        8);
    m_kind = Place(new CBlackComboBox(this), "toolKind", 12, 19, 120, 14);
    m_kind->addItems({ QStringLiteral("Find automatically"), QStringLiteral("arduino-cli"),
        QStringLiteral("arduino-builder") });
    m_path = Place(new CBlackEdit(this), "toolPath", 12, 37, 238, 14);
    m_browse
        = Place(new CBlackButton(CBlackButton::PushButton, QStringLiteral("..."), this), "browseButton", 252, 36, 16, 14);
    m_found = Place(new QLabel(this), "foundTool", 12, 55, 256, 20);
    m_found->setWordWrap(true);
    Place(new CHeadStatic(QStringLiteral("Simulated board"), this), "boardHeading", 12, 80, 256, 8);
    m_board = Place(new CBlackComboBox(this), "board", 12, 92, 120, 14);
    m_board->addItems({ QStringLiteral("Arduino Uno"), QStringLiteral("Arduino Mega 2560") });
    auto* ok = Place(
        new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("OK"), this), "okButton", 164, 129, 50, 14);
    ok->setDefault(true);
    auto* cancel = Place(
        new CBlackButton(CBlackButton::PushButton, QStringLiteral("Cancel"), this), "cancelButton", 218, 129, 50, 14);

    const QString cli = Settings::ArduinoCliPath();
    const QString builder = Settings::ArduinoBuilderPath();
    // A stored arduino-cli path wins over an arduino-builder one; with both empty the list shows
    // Find automatically.
    m_kind->setCurrentIndex(!cli.isEmpty() ? UseArduinoCli : !builder.isEmpty() ? UseArduinoBuilder : FindTool);
    m_path->setText(QDir::toNativeSeparators(!cli.isEmpty() ? cli : builder));
    m_board->setCurrentIndex(Settings::SimulatedBoard() == QStringLiteral("mega") ? 1 : 0);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &CSimulatorSettingsDlg::UpdateFound);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Arduino tool"), m_path->text());
        if (!file.isEmpty())
            m_path->setText(QDir::toNativeSeparators(file));
    });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The index was set before the signal was connected, so the first update is called by hand.
    UpdateFound();
    InitDarkDialog();
}

void CSimulatorSettingsDlg::UpdateFound()
{
    const bool automatic = m_kind->currentIndex() == FindTool;
    m_path->setEnabled(!automatic);
    m_browse->setEnabled(!automatic);
    if (!automatic) {
        m_found->setText(QStringLiteral("The program's full path."));
        return;
    }
    // What the search finds with no tool chosen.
    const CArduinoToolchain found = SearchArduinoToolchain();
    m_found->setText(found.Found() ? QStringLiteral("Found: ") + QDir::toNativeSeparators(found.program)
                                   : QStringLiteral("None found: install arduino-cli, or arduino-builder on Debian."));
}

void CSimulatorSettingsDlg::Apply() const
{
    // The path is stored trimmed and with forward slashes. Only the chosen kind gets it and the
    // other is cleared, while Find automatically clears both, which is what the constructor reads
    // back as that choice. A kind chosen with an empty path is therefore read back next time as
    // Find automatically.
    const QString path = QDir::fromNativeSeparators(m_path->text().trimmed());
    switch (m_kind->currentIndex()) {
    case UseArduinoCli: Settings::SetArduinoTool(path, {}); break;
    case UseArduinoBuilder: Settings::SetArduinoTool({}, path); break;
    default: Settings::SetArduinoTool({}, {}); break;
    }
    Settings::SetSimulatedBoard(m_board->currentIndex() == 1 ? QStringLiteral("mega") : QStringLiteral("uno"));
}
