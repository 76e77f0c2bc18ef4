/*
 * Lays out a fixed-size folder picker: a folders-only file system tree, a status label and a path
 * field. Choosing a folder in the tree writes its native path into the label and the field. Any
 * change to the field's text updates the stored path and whether OK is enabled. The constructor
 * disables OK and then selects the start folder, so that selection is what turns OK on. accept
 * reads the field again and closes only when EnsureFolder returns Fine.
 */
#include "app/pathdialog.h"

#include "app/folderpaths.h"
#include "darkkit/blackbutton.h"
#include "darkkit/blackedit.h"
#include "darkkit/darktheme.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

namespace {
// Client pixels of the picker, title area excluded.
constexpr int kWidth = 360;
// Taken together with kWidth, these sizes give the client area; resize adds kTitleAreaHeight on
// top of them.
constexpr int kHeight = 420;
constexpr int kMargin = 12;
constexpr int kEditHeight = 23;
} // namespace

CPathDialog::CPathDialog(const QString& caption, const QString& instruction, const QString& initialPath, QWidget* owner)
    : CBlackDlg(owner)
{
    setObjectName(QStringLiteral("pathDialog"));
    setWindowTitle(caption);
    resize(kWidth, kHeight + kTitleAreaHeight);

    auto* instructionLabel = new QLabel(instruction, this);
    instructionLabel->setGeometry(kMargin, 8, kWidth - 2 * kMargin, 18);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setGeometry(kMargin, 28, kWidth - 2 * kMargin, 18);

    // The path field sits 4 pixels below the tree and is as wide as it.
    const int editTop = kHeight - kBottomStripHeight - 8 - kEditHeight;
    m_model = new QFileSystemModel(this);
    // The filter keeps files and the "." and ".." entries out of the tree, so only folders and
    // drives can be picked.
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_tree = new QTreeView(this);
    m_tree->setObjectName(QStringLiteral("folderTree"));
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    ApplyDarkFieldColours(m_tree);
    // Only column 0, the name, stays visible; the model's size, type and date columns are hidden.
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    // The tree runs from y 50 to 4 pixels above the field; editTop is 389 minus
    // kBottomStripHeight.
    m_tree->setGeometry(kMargin, 50, kWidth - 2 * kMargin, editTop - 4 - 50);

    m_edit = new CBlackEdit(this);
    m_edit->setObjectName(QStringLiteral("pathEdit"));
    m_edit->setGeometry(kMargin, editTop, kWidth - 2 * kMargin, kEditHeight);

    m_ok = new CBlackButton(CBlackButton::DefaultPushButton, QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    // OK sits at x 192 (360 - 12 - 150 - 6) and Cancel at x 273, so the gap between them is 6
    // pixels and Cancel ends at the right margin.
    m_ok->setGeometry(kWidth - kMargin - 2 * 75 - 6, kHeight - 30, 75, 23);
    auto* cancel = new CBlackButton(CBlackButton::PushButton, QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(kWidth - kMargin - 75, kHeight - 30, 75, 23);
    connect(m_ok, &QAbstractButton::clicked, this, &CPathDialog::accept);
    connect(cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &CPathDialog::FolderSelected);
    connect(m_edit, &QLineEdit::textChanged, this, &CPathDialog::PathEdited);

    InitDarkDialog();
    // Setting the tree's current index, or the field's text, in SelectFolder fires the signals
    // that enable OK again.
    m_ok->setEnabled(false);
    SelectFolder(initialPath.isEmpty() ? QDir::currentPath() : initialPath);
}

QString CPathDialog::StatusText() const
{
    return m_status->text();
}

void CPathDialog::SelectFolder(const QString& path)
{
    // The tree shows the start folder, or the nearest folder above it that
    // exists; a start folder that does not exist (yet) is still offered
    // for typing.
    const QString wanted = QDir::cleanPath(QDir::fromNativeSeparators(path));
    QString existing = wanted;
    // This walks up the parents until it finds a folder that exists. For /a/b/new, where /a/b
    // exists, it stops at /a/b. The loop breaks at the root, where path() returns the same text,
    // and at an empty or "." parent.
    while (!QFileInfo(existing).isDir()) {
        const QString above = QFileInfo(existing).path();
        if (above == existing || above.isEmpty() || above == QStringLiteral("."))
            break;
        existing = above;
    }
    const QModelIndex index = m_model->index(existing);
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_tree->scrollTo(index);
        // The folders above load in the background and push it out of
        // view as they fill in: once its own is read, it is shown again.
        const QString parent = QFileInfo(existing).path();
        // A persistent index stays valid while rows are added above the start folder as its
        // parents load.
        const QPersistentModelIndex start(index);
        // Any earlier pending handler is dropped, so only one handler ever waits.
        disconnect(m_startLoaded);
        m_startLoaded = connect(
            m_model, &QFileSystemModel::directoryLoaded, this, [this, parent, start](const QString& folder) {
                if (QDir::cleanPath(folder) != QDir::cleanPath(parent))
                    return;
                if (start.isValid())
                    m_tree->scrollTo(start, QAbstractItemView::PositionAtCenter);
                // The handler is one-shot: it disconnects itself after the first matching load.
                disconnect(m_startLoaded);
            });
    }
    // When the tree could not show the folder that was asked for, the field gets the path as given
    // so it can still be typed over. Otherwise FolderSelected has already filled the field.
    if (!index.isValid() || existing != wanted)
        m_edit->setText(path);
}

void CPathDialog::FolderSelected()
{
    const QString path = QDir::toNativeSeparators(m_model->filePath(m_tree->currentIndex()));
    // An invalid current index gives an empty path, which keeps OK disabled.
    m_ok->setEnabled(!path.isEmpty());
    m_status->setText(path);
    // Setting the field's text fires PathEdited, so m_path follows the tree too.
    m_edit->setText(path);
}

void CPathDialog::PathEdited(const QString& text)
{
    // Text is cut to kMaxPath characters; a 300-character entry keeps only its first 260.
    m_path = text.left(kMaxPath);
    m_ok->setEnabled(!m_path.isEmpty());
}

void CPathDialog::accept()
{
    m_path = m_edit->text().left(kMaxPath);
    // Any status other than Fine keeps the dialog open, with focus back in the field so the path
    // can be corrected.
    if (EnsureFolder(m_path, true, m_ui) != FolderPathStatus::Fine) {
        m_edit->setFocus();
        return;
    }
    CBlackDlg::accept();
}
