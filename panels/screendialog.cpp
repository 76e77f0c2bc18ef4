#include "panels/screendialog.h"

#include "darkkit/blackbutton.h"
#include "darkkit/dialogunits.h"
#include "model/graphicobject.h"
#include "panels/1602lcdeditdisp.h"

#include <QFrame>

#include <string>
#include <string_view>

namespace {

QRect FromDialogUnits(int x, int y, int width, int height)
{
    return CDialogUnits(CBlackDlg::DialogFont()).Rect(x, y, width, height);
}

/// The LCD takes the focus only once the dialog has settled, so the
/// dialog's own initial focus does not take it back.
constexpr int kFocusDelayMilliseconds = 500;
/// A 16 x 2 display shown as wide as a 20 x 4 one looks blown up.
constexpr int kSmallDisplayMaxWidth = 320;

} // namespace

CScreenDialog::CScreenDialog(CGraphicObject& screen, QWidget* parent)
    : CBlackDlg(parent)
    , m_screen(screen)
{
    setWindowTitle(QStringLiteral("Screen Designer"));
    const QRect templateRect = FromDialogUnits(0, 0, 309, 143);
    setFixedSize(templateRect.width(), templateRect.height() + kTitleAreaHeight);

    auto* frame = new QFrame(this);
    frame->setGeometry(FromDialogUnits(9, 7, 295, 108));
    m_ok = new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setGeometry(FromDialogUnits(198, 122, 50, 14));
    m_cancel = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setGeometry(FromDialogUnits(252, 122, 50, 14));
    connect(m_ok, &QAbstractButton::clicked, this, &CScreenDialog::OnOk);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    const bool large = m_screen.m_displayType == 1;
    m_lcd = new C1602lcdEditDisp(this);
    m_lcd->m_markFields = true;
    if (!large)
        m_lcd->m_maxImageWidth = kSmallDisplayMaxWidth;

    InitDarkDialog();
    m_lcd->SetGridSize(large ? 4 : 2, large ? 20 : 16);
    m_lcd->CreateOver(this, frame);
    for (int i = 0; i < int(m_screen.m_lines.size()); ++i)
        m_lcd->SetLine(i, m_screen.m_lines[size_t(i)]);
    m_lcd->PlaceCaretAtEnd();
    m_lcd->Render();
    m_lcd->SetEditable(true);
    m_lcd->TakeFocusAfter(kFocusDelayMilliseconds);
}

namespace {

std::string_view WithoutTrailingSpaces(std::string_view line)
{
    const size_t end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

} // namespace

void CScreenDialog::OnOk()
{
    // Rows beyond the grid read back as "", which empties the lines a
    // smaller display cannot show. A line that reads as it did keeps its
    // stored form, so OK without an edit changes nothing in the design.
    for (int i = 0; i < int(m_screen.m_lines.size()); ++i) {
        std::string& stored = m_screen.m_lines[size_t(i)];
        const std::string shown = m_lcd->GetLine(i);
        if (WithoutTrailingSpaces(shown) != WithoutTrailingSpaces(stored))
            stored = shown;
    }
    accept();
}
