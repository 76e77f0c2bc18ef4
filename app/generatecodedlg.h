#pragma once

#include "app/darkuserinterface.h"
#include "darkkit/blackdlg.h"

#include <functional>
#include <memory>
#include <optional>

class CBlackButton;
class CBlackComboBox;
class CBlackEdit;
class CPathDialog;

/// Asks for the project name, the base folder in which a sub-folder of that
/// name is made, and whether a Visual Studio project is generated too. OK
/// closes only once the sketch folder exists, created if needed. Paths use
/// the native separator; the output path always ends with one.
class CGenerateCodeDlg : public CBlackDlg {
    Q_OBJECT
public:
    explicit CGenerateCodeDlg(QWidget* parent = nullptr);

    // The values; the setters are for pre-filling before the dialog shows.
    QString OutputPath() const { return m_outputPath; }
    void SetOutputPath(const QString& path) { m_outputPath = path; }
    QString ProjectName() const { return m_projectName; }
    void SetProjectName(const QString& name) { m_projectName = name; }
    bool GenerateVSProject() const { return m_generateVSProject; }
    void SetGenerateVSProject(bool generate) { m_generateVSProject = generate; }
    QString BaseFolder() const { return m_baseFolder; }
    /// Not kept between dialogs: each starts in the documents folder unless
    /// told otherwise before it shows.
    void SetBaseFolder(const QString& folder) { m_baseFolder = folder; }

    /// Fills the controls from the values; runs once, when the dialog
    /// first shows. A pre-filled output path is replaced by the one made
    /// from the base folder and the project name.
    void InitDialog();

    /// base + separator + name, then one more separator unless the name is
    /// empty.
    static QString ComposeOutputPath(const QString& base, const QString& name);
    /// The base folder that gives a project's stored output folder again:
    /// the folder it lies in. Empty when that folder is not there (a project
    /// made on another machine), so the dialog starts in the documents.
    static QString BaseFolderOf(const QString& outputFolder);
    /// The folder OK makes sure of: one trailing separator removed, but the
    /// root kept.
    static QString FolderToEnsure(const QString& outputPath);

    /// The folder picker the "..." button opens, not yet shown.
    static std::unique_ptr<CPathDialog> FolderPicker(const QString& startFolder, QWidget* parent);

    /// Runs the folder picker from its start folder; the chosen path or
    /// nothing when cancelled. Tests answer it without a modal loop.
    std::function<std::optional<QString>(const QString& startFolder)> m_pickFolder;

    CBlackEdit* NameEdit() const { return m_nameEdit; }
    CBlackEdit* PathEdit() const { return m_pathEdit; }
    CBlackButton* VSCheck() const { return m_vsCheck; }
    CBlackButton* BrowseButton() const { return m_browse; }
    CBlackButton* OkButton() const { return m_ok; }
    CBlackButton* CancelButton() const { return m_cancel; }
    CBlackComboBox* PlatformList() const { return m_platform; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowValues();
    void NameEdited(const QString& text);
    void PathEdited(const QString& text);
    void Browse();

    CDarkUserInterface m_ui;
    CBlackComboBox* m_platform = nullptr;
    CBlackEdit* m_nameEdit = nullptr;
    CBlackEdit* m_pathEdit = nullptr;
    CBlackButton* m_vsCheck = nullptr;
    CBlackButton* m_browse = nullptr;
    CBlackButton* m_ok = nullptr;
    CBlackButton* m_cancel = nullptr;

    QString m_outputPath;
    QString m_projectName = QStringLiteral("New Project");
    QString m_baseFolder;
    bool m_generateVSProject = false;
    bool m_initialised = false;
};
