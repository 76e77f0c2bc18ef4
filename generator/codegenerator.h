#pragma once

#include "generator/pregenerationchecks.h"
#include "generator/sketchupdate.h"
#include "generator/templatefiles.h"
#include "generator/userinterface.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

class CDesignGraph;
class CGraphicObject;

/// What a generation run needs besides the design, and how it goes: the
/// designer's Generate Code, Run on Simulated Board and mlgen differ only
/// here.
struct CGenerationSettings {
    /// Ends with a separator; the sketch folder itself.
    std::string m_outputFolder;
    std::string m_projectName;
    bool m_generateVSProject = true;
    /// What happens to a sketch already in the folder; none asks the user.
    std::optional<IUserInterface::ExistingSketch> m_existingSketch;
    /// A quiet run tells the user nothing when it goes well: no "Done", no
    /// warnings (the report still holds them). Problems are always told.
    bool m_quiet = false;
    /// The caller puts the bodies the maker changed in the sketch into the
    /// design (CGenerationReport::takenCode), so the sketch records them as
    /// the design's and "Done" says they were taken.
    bool m_designTakesSketchCode = false;
    /// When set, the generated files are put here by name instead of being
    /// written, and no library is copied: a whole run held in memory.
    std::map<std::string, std::string>* m_filesInMemory = nullptr;
};

/// How a generation run ended.
enum class GenerationResult {
    /// The design failed a check (CGenerationReport::problem): nothing was
    /// written, and nothing was told; the caller shows the problem.
    CheckFailed,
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
    /// The first problem the checks found, when the result is CheckFailed.
    std::optional<CCheckProblem> problem;
    /// Bodies the maker changed in the sketch since the last run while the
    /// design kept its own: the sketch keeps them, and the caller may put
    /// them into the design (see m_designTakesSketchCode).
    std::vector<CSketchCode> takenCode;
};

/// Turns a design into an Arduino sketch folder by filling the templates
/// beside the program: the library files, objectDefs.h, objectIDs.h,
/// objectFlow.h, the sketch and, if chosen, a Visual Studio solution.
/// GenerateCode is the one way in: every command that generates calls it,
/// with its own settings, so a step can't be missed by one of them.
///
/// A sketch already in the folder is either replaced or updated: an update
/// keeps everything outside the generated section byte for byte, keeps the
/// bodies the maker changed in the sketch since the last run, and warns
/// about every edit it cannot keep. Either way the old sketch is kept as
/// NAME.ino.bak first.
class CCodeGenerator {
public:
    CCodeGenerator(CDesignGraph& design, CGenerationSettings settings, IUserInterface& ui);

    /// One whole run: the identifiers derived afresh, the checks, the sketch
    /// already in the folder, the libraries, then the files in the order
    /// they depend on each other.
    CGenerationReport GenerateCode();

    // The steps of a run, public for tests of each file; each returns false
    // when its file was not written.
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
    /// The menus' value variables and their flash descriptors, which the
    /// sketch's generated section starts with; "" without value items.
    std::string BuildValueSketch();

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

    /// Asks about a sketch already in the folder, or takes the settings'
    /// answer; false ends the run.
    bool TakeExistingSketch();
    /// The report of a run that ended without writing everything.
    CGenerationReport Ended(GenerationResult result);
    /// What the run tells at its end: warnings, then "Done".
    void TellOutcome();
    /// The section, with the design's or the kept bodies.
    std::string ComposeSection(const std::string& introduction);
    /// The checksum the sketch records as the design's body, which the
    /// design takes when the caller puts kept bodies into it.
    std::string DesignBodyChecksum(int32_t blockId, const std::string& designBody) const;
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
    /// Set for an update: the old sketch and what it keeps of it.
    std::optional<CSketchUpdate> m_update;
    /// What the run tells at its end.
    CGenerationReport m_report;
    /// Per screen or menu, the characters its text has that the display
    /// lacks, each once.
    std::map<std::string, std::string> m_lackingCharacters;
    /// The same as warnings, one per owner.
    std::vector<std::string> m_lacking;
};
