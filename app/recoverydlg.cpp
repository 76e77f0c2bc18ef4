/*
 * Builds the dialog for one recovery copy. It shows the project name, where the project was saved
 * and when the copy was written. Three buttons end the dialog with Recover, Discard or Later as
 * the result that exec returns. All positions are in dialog units and are turned into pixels
 * through the dialog font, so the layout follows that font's size.
 */
#include "app/recoverydlg.h"

#include "darkkit/blackbutton.h"
#include "darkkit/dialogunits.h"
#include "darkkit/headstatic.h"
#include "model/recoverycopy.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>

namespace {

// Gives a control its object name and converts its rectangle from dialog units to pixels. It
// returns the control, so creating and placing a control fit in one expression.
template <typename Control> Control* Place(Control* control, const char* name, int x, int y, int width, int height)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(CDialogUnits(CBlackDlg::DialogFont()).Rect(x, y, width, height));
    return control;
}

} // namespace

QString CRecoveryDlg::ProjectName(const CRecoveryCopy& copy)
{
    // A copy with no project path is labelled "Untitled"; otherwise only the file name is shown,
    // so /p/menu.mlp shows as menu.mlp.
    return copy.projectPath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(copy.projectPath).fileName();
}

CRecoveryDlg::CRecoveryDlg(const CRecoveryCopy& copy, int index, int count, QWidget* parent)
    : CBlackDlg(parent)
{
    setObjectName(QStringLiteral("recoveryDlg"));
    // index counts from zero, so index 0 of count 3 reads "(1 of 3)"; a single copy gets no
    // counter.
    setWindowTitle(count > 1 ? QStringLiteral("Recover Unsaved Work (%1 of %2)").arg(index + 1).arg(count)
                             : QStringLiteral("Recover Unsaved Work"));
    // Here 300 by 132 dialog units become pixels, and the title area is added to the height.
    const QRect size = CDialogUnits(CBlackDlg::DialogFont()).Rect(0, 0, 300, 132);
    resize(size.width(), size.height() + kTitleAreaHeight);

    Place(new CHeadStatic(QStringLiteral("Menuloom stopped before this work was saved"), this), "heading", 12, 7,
        276, 8);
    auto* intro = Place(new QLabel(QStringLiteral("A recovery copy of it was kept. Recover opens it as the project it "
                                                  "belongs to, with the changes not yet saved."),
                            this),
        "intro", 12, 19, 276, 18);
    intro->setWordWrap(true);

    Place(new QLabel(QStringLiteral("Project:"), this), "projectCaption", 12, 44, 50, 8);
    m_project = Place(new QLabel(ProjectName(copy), this), "projectName", 64, 44, 224, 8);
    Place(new QLabel(QStringLiteral("Saved as:"), this), "pathCaption", 12, 56, 50, 8);
    // The path label is 18 units tall and wraps, so a long path takes two lines; it can be
    // selected with the mouse to copy it.
    m_path = Place(new QLabel(copy.projectPath.isEmpty() ? QStringLiteral("never saved")
                                                         : QDir::toNativeSeparators(copy.projectPath),
                       this),
        "projectPath", 64, 56, 224, 18);
    m_path->setWordWrap(true);
    m_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Place(new QLabel(QStringLiteral("Copy written:"), this), "timeCaption", 12, 78, 50, 8);
    // The write time is shown in local time, in the current locale's long format.
    m_time = Place(new QLabel(QLocale().toString(copy.written.toLocalTime(), QLocale::LongFormat), this), "copyTime",
        64, 78, 224, 8);

    // The buttons are 50 units wide with 4 units between them; the last one ends at 288, which
    // leaves the same 12-unit margin as on the left.
    m_recover = Place(new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("&Recover"), this),
        "recoverButton", 130, 111, 50, 14);
    m_recover->setDefault(true);
    m_discard = Place(
        new CBlackButton(CBlackButton::PushButton, QStringLiteral("&Discard"), this), "discardButton", 184, 111, 50, 14);
    m_later = Place(
        new CBlackButton(CBlackButton::PushButton, QStringLiteral("&Later"), this), "laterButton", 238, 111, 50, 14);
    m_discard->setToolTip(QStringLiteral("Delete the recovery copy"));
    m_later->setToolTip(QStringLiteral("Keep the recovery copy and offer it again at the next start"));
    // done(Recover) ends exec with that code; since Recover is the default button, Enter chooses
    // it.
    connect(m_recover, &QAbstractButton::clicked, this, [this] { done(Recover); });
    connect(m_discard, &QAbstractButton::clicked, this, [this] { done(Discard); });
    connect(m_later, &QAbstractButton::clicked, this, [this] { done(Later); });
    InitDarkDialog();
}
