#pragma once

#include "generator/sketchlayout.h"
#include "generator/templatefiles.h"
#include "generator/userinterface.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

class CDesignGraph;
class CGraphicObject;

/// What a generation run needs besides the design.
struct CGenerationSettings {
    /// Ends with a separator; the sketch folder itself.
    std::string m_outputFolder;
    std::string m_projectName;
    bool m_generateVSProject = true;
    /// When set, the generated files are put here by name instead of being
    /// written, and no library is copied: a whole run held in memory.
    std::map<std::string, std::string>* m_filesInMemory = nullptr;
};

/// How a generation run ended.
enum class GenerationResult {
    /// "Done" was shown; allFilesWritten says whether a template was missing.
    Done,
    /// Every file was written, but links that loop back were left out, so
    /// their triggers do nothing; the user was told instead of "Done".
    Incomplete,
    /// The user chose not to touch an existing sketch.
    Declined,
    /// An update could not find the generated section of the existing
    /// sketch, or could not read it; nothing was written.
    Refused,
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
    /// Warnings the run showed (an update's lost edits).
    std::vector<std::string> warnings;
    /// Links left out of the sketch because they loop back: the run is
    /// incomplete, as those triggers do nothing.
    int droppedLinks = 0;
    /// Functions whose sketch body the design took ("" for the
    /// declarations).
    std::vector<std::string> takenFromSketch;
};

/// Turns a design into an Arduino sketch folder by filling the templates
/// beside the program: the library files, objectDefs.h, objectIDs.h,
/// objectFlow.h, the sketch and, if chosen, a Visual Studio solution.
///
/// A sketch already in the folder is either replaced or updated: an update
/// keeps everything outside the generated section byte for byte, keeps the
/// bodies the maker changed in the sketch since the last run, and warns
/// about every edit it cannot keep. Either way the old sketch is kept as
/// NAME.ino.bak first.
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

    /// Text for the display as a C string literal: each character as the
    /// code of the display's ROM that shows it. Characters the ROM lacks
    /// become blanks and are noted for the owner ("Screen ID_MAIN"), which
    /// the run names once at its end.
    std::string DisplayLiteral(const std::string& text, const std::string& owner);


    /// The calls a link leads to: the functions of the code blocks along
    /// their Flow links, then the display of the first screen or menu.
    /// "RECURSIVE" when the code blocks' Flow links go round in a cycle.
    std::string BuildDisplayChain(int target, const std::string& indent);

private:
    /// The template's text, or nullopt after telling the user it is missing.
    std::optional<std::string> ReadTemplate(const char* name);
    /// Writes a file of the sketch folder; a failure is reported and ends
    /// the run.
    bool WriteOutput(const std::string& text, const std::string& fileName);
    /// The display chain of one output, or "" with a message for a cycle.
    std::string ExpandLink(int target, const CGraphicObject& owner);
    /// Tells of a link left out because it loops back, and counts it.
    void ReportCycle(const CGraphicObject& owner);

    /// Asks about a sketch already in the folder; false ends the run.
    bool TakeExistingSketch();
    /// The report of a run that ended without writing everything.
    CGenerationReport Ended(GenerationResult result);
    /// A body to write: the design's, or the one the maker left in the
    /// sketch (raw, between the braces).
    struct CBodyChoice {
        bool fromSketch = false;
        std::string sketchBody;
    };
    /// Settles, for an update, which bodies come from the sketch, offers
    /// them to the design and collects the warnings.
    void MergeBodies();
    CBodyChoice MergeOneBody(const CSketchUnit& previous, std::string_view sketchBody, const std::string& designBody,
        const std::string& name, int32_t blockId);
    /// Warnings about edits in the old section that have no place in the
    /// new one: screens, removed functions, the introduction.
    void ReportLostEdits();
    /// The section, with the design's or the kept bodies.
    std::string ComposeSection(const std::string& introduction);
    /// The sketch file name with this extension.
    std::string SketchFile(const char* extension = ".ino") const { return m_settings.m_projectName + extension; }
    void Warn(const std::string& warning) { m_report.warnings.push_back(warning); }

    CDesignGraph& m_design;
    /// Incoming-link texts for the code fragments while the sketch is
    /// assembled, built once instead of once per code block.
    std::optional<std::unordered_map<int, std::string>> m_incomingLinks;
    CGenerationSettings m_settings;
    IUserInterface& m_ui;
    bool m_writeFailed = false;
    /// A template could not be read during this run.
    bool m_templateMissing = false;

    /// The sketch in the folder before the run, to back up.
    std::optional<std::string> m_previousBytes;
    /// Set for an update: the old sketch, cut at its generated section.
    std::optional<CSketchLayout> m_previous;
    std::unordered_map<int32_t, CBodyChoice> m_codeChoices;
    CBodyChoice m_declarationsChoice;
    /// The bodies kept from the sketch, as offered to the design.
    std::vector<CSketchCode> m_takenCode;
    /// What the run tells at its end.
    CGenerationReport m_report;
    /// Per screen or menu, the characters its text has that the display
    /// lacks, each once.
    std::map<std::string, std::string> m_lackingCharacters;
};
