#pragma once

#include "generator/templatefiles.h"

#include <optional>
#include <string>
#include <unordered_map>

class CDesignGraph;
class CGraphicObject;
class IUserInterface;

/// What a generation run needs besides the design.
struct CGenerationSettings {
    /// Ends with a separator; the sketch folder itself.
    std::string m_outputFolder;
    std::string m_projectName;
    bool m_generateVSProject = true;
};

/// How a generation run ended.
enum class GenerationResult {
    /// "Done" was shown; allFilesWritten says whether a template was missing.
    Done,
    /// The user chose not to overwrite an existing sketch.
    Declined,
    /// A library file could not be copied; nothing was generated.
    CopyFailed,
    /// An output file could not be written; the run stopped there.
    WriteFailed,
};

struct CGenerationReport {
    GenerationResult result = GenerationResult::Done;
    /// Every file written in full: no template, not even a fragment's, was
    /// missing.
    bool allFilesWritten = true;
};

/// Turns a design into an Arduino sketch folder by filling the templates
/// beside the program: the library files, objectDefs.h, objectIDs.h,
/// objectFlow.h, the sketch and, if chosen, a Visual Studio solution.
class CCodeGenerator {
public:
    CCodeGenerator(CDesignGraph& design, CGenerationSettings settings, IUserInterface& ui);

    /// One whole run, in the order the pieces depend on each other.
    CGenerationReport GenerateCode();

    // The steps of a run; each returns false when its file was not written.
    bool GenerateObjectDefs();
    bool GenerateObjectIds();
    bool GenerateObjectFlow();
    bool GenerateSketch();
    bool GenerateVisualStudioProject();
    bool FillProjectTemplate(
        const QString& templateName, const std::string& fileName, const TemplateFiles::LibrarySources& lists);

    // Fragments; "" for a missing block or template.
    std::string BuildCodeTemplate(int id);
    std::string BuildMenuTemplate(int id);
    std::string BuildScreenTemplate(int id);
    std::string BuildScreenSketch(int id);
    std::string BuildCodeSketch(int id);

    /// The calls a link leads to: the functions of the code blocks along
    /// their Flow links, then the display of the first screen or menu.
    /// "RECURSIVE" when more than 30 calls deep; reset m_chainDepth first.
    std::string BuildDisplayChain(int target, const std::string& indent);

    int m_chainDepth = 0;

private:
    /// The template's text, or nullopt after telling the user it is missing.
    std::optional<std::string> ReadTemplate(const char* name);
    /// Writes a file of the sketch folder; a failure is reported and ends
    /// the run.
    bool WriteOutput(const std::string& text, const std::string& fileName);
    /// The display chain of one output, or "" with a message for a cycle.
    std::string ExpandLink(int target, const CGraphicObject& owner);

    CDesignGraph& m_design;
    /// Incoming-link texts for the code fragments while the sketch is
    /// assembled, built once instead of once per code block.
    std::optional<std::unordered_map<int, std::string>> m_incomingLinks;
    CGenerationSettings m_settings;
    IUserInterface& m_ui;
    bool m_writeFailed = false;
    /// A template could not be read during this run.
    bool m_templateMissing = false;
};
