#pragma once

#include "platform/fileidentity.h"

#include <QString>

#include <string>
#include <string_view>

class CDesignGraph;

/// The generation settings a project file holds besides the design.
struct CProjectSettings {
    std::string m_outputFolder;
    std::string m_projectName;
};

/// The number every project file starts with.
constexpr int32_t kProjectMagic = 1010290;

/// The message shown for a file that is not a project.
inline constexpr const char* kNotAProjectMessage = "Error opening file\nThis isn't Menuloom Project file";

enum class ProjectLoadStatus {
    Loaded,
    /// The magic number is wrong; nothing was changed.
    NotAProject,
    /// The file is damaged; nothing was changed.
    ReadError,
    /// The file could not be opened or read.
    CannotOpen,
};

struct ProjectLoadResult {
    ProjectLoadStatus status = ProjectLoadStatus::Loaded;
    /// What went wrong, for the user; empty when loaded.
    std::string message;
    bool Ok() const { return status == ProjectLoadStatus::Loaded; }
};

/// The whole project file. Serialize is symmetric, so storing takes the
/// graph by reference too; it does not change it.
std::string StoreProject(const CProjectSettings& settings, CDesignGraph& graph);

/// Reads a project into a fresh design. Only when the whole file could be
/// read are settings and graph replaced, so a damaged file never leaves a
/// half-read design behind. What Clear keeps (menu and screen numbers, copy
/// buffer) carries over from the graph as it was.
/// AsStored keeps every saved field as the file holds it (for tools that
/// show or copy files); AsDesigner also derives identifiers and marks as
/// the designer does when it opens a project.
enum class LoadFidelity { AsDesigner, AsStored };

ProjectLoadResult LoadProject(std::string_view bytes, CProjectSettings& settings, CDesignGraph& graph,
    LoadFidelity fidelity = LoadFidelity::AsDesigner);

/// identity, when given, receives the file's identity as read, from the
/// very bytes loaded.
ProjectLoadResult LoadProjectFile(const QString& path, CProjectSettings& settings, CDesignGraph& graph,
    LoadFidelity fidelity = LoadFidelity::AsDesigner, CFileIdentity* identity = nullptr);

/// Writes through a temporary file that replaces the old one only when
/// complete. Returns an empty string on success, else the reason.
/// openFailed as for WriteFileAtomically; identity, when given, receives
/// the identity of the file written.
QString SaveProjectFile(const QString& path, const CProjectSettings& settings, CDesignGraph& graph,
    bool* openFailed = nullptr, CFileIdentity* identity = nullptr);
