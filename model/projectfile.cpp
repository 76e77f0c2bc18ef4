/*
 * Reads and writes project files: a magic number, the output folder and project name, then the
 * design graph's own serialized form. Loading fills a separate settings object and graph, and
 * replaces the caller's only after the whole archive is read. Archive errors become a status and a
 * message. The file functions add reading from disk and atomic writing. On success, they also
 * record the identity of the exact bytes read or written.
 */
#include "model/projectfile.h"

#include "model/archive.h"
#include "model/designgraph.h"

#include "platform/atomicfile.h"

#include <QFile>

std::string StoreProject(const CProjectSettings& settings, CDesignGraph& graph)
{
    CArchive ar = CArchive::ForStoring();
    ar.WriteInt32(kProjectMagic);
    ar.WriteString(settings.m_outputFolder);
    ar.WriteString(settings.m_projectName);
    graph.Serialize(ar);
    return ar.TakeBytes();
}

ProjectLoadResult LoadProject(
    std::string_view bytes, CProjectSettings& settings, CDesignGraph& graph, LoadFidelity fidelity)
{
    CArchive ar = CArchive::ForLoading(bytes);
    try {
        if (ar.ReadInt32() != kProjectMagic)
            return { ProjectLoadStatus::NotAProject, kNotAProjectMessage };
        CProjectSettings loadedSettings;
        ar.String(loadedSettings.m_outputFolder);
        ar.String(loadedSettings.m_projectName);
        CDesignGraph loaded;
        // Settings the graph keeps across Clear are copied in before reading, so the fresh design
        // carries them over.
        loaded.CopySettingsFrom(graph);
        if (fidelity == LoadFidelity::AsStored)
            loaded.LoadAsStored(ar);
        else
            loaded.Serialize(ar);
        settings = std::move(loadedSettings);
        graph = std::move(loaded);
        return {};
    } catch (const CArchiveError& error) {
        // A file shorter than the magic number is no project either.
        if (ar.Position() < 4)
            return { ProjectLoadStatus::NotAProject, kNotAProjectMessage };
        return { ProjectLoadStatus::ReadError, error.what() };
    }
}

ProjectLoadResult LoadProjectFile(const QString& path, CProjectSettings& settings, CDesignGraph& graph,
    LoadFidelity fidelity, CFileIdentity* identity)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return { ProjectLoadStatus::CannotOpen, file.errorString().toStdString() };
    const QByteArray bytes = file.readAll();
    // A read that failed part way is reported rather than loaded.
    if (file.error() != QFileDevice::NoError)
        return { ProjectLoadStatus::CannotOpen, file.errorString().toStdString() };
    if (identity)
        *identity = IdentityOfBytes(path, bytes);
    return LoadProject(std::string_view(bytes.constData(), size_t(bytes.size())), settings, graph, fidelity);
}

QString SaveProjectFile(const QString& path, const CProjectSettings& settings, CDesignGraph& graph, bool* openFailed,
    CFileIdentity* identity)
{
    const std::string bytes = StoreProject(settings, graph);
    // fromRawData does not copy, so data stays valid only while bytes lives, which covers both
    // uses below.
    const QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    const QString error = WriteFileAtomically(path, data, openFailed);
    // The identity is taken only when the write succeeded.
    if (error.isEmpty() && identity)
        *identity = IdentityOfBytes(path, data);
    return error;
}
