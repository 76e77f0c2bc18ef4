// The sketch file and the Visual Studio solution around it.
#include "generator/codegenerator.h"
#include "generator/sectionwriter.h"
#include "generator/sketchchecksum.h"
#include "generator/sketchlayout.h"
#include "generator/templatetext.h"
#include "generator/valuecode.h"

#include "model/blocktypes.h"
#include "model/designgraph.h"
#include "model/graphicobjectscreen.h"
#include "model/lcdromtext.h"
#include "model/screenfields.h"

#include <algorithm>
#include <cstdio>

using TemplateText::ReplaceAll;

namespace {

/// A line as the runtime draws it before its fields: the display's cells
/// with blanks where the fields go. A line whose fields cannot be read
/// (the checks refuse it) is shown as typed.
std::string StaticCells(const CScreenLine& parsed, const std::string& typed)
{
    // A line whose fields cannot be read is returned as typed, braces and all.
    if (!parsed.error.empty())
        return typed;
    std::string cells = parsed.cells;
    for (const CScreenField& field : parsed.fields)
        cells.replace(size_t(field.column), size_t(field.width), size_t(field.width), ' ');
    return cells;
}

/// The runtime call that draws one field, in the display's row.
std::string FieldCall(int row, const CScreenField& field)
{
    // Negative decimals are written as ML_NO_DECIMALS.
    const std::string decimals = field.decimals < 0 ? "ML_NO_DECIMALS" : std::to_string(field.decimals);
    // Row 1, column 5, width 3, 1 decimal and expression temp give "\tML_Field(1, 5, 3, 1,
    // temp);".
    return "\tML_Field(" + std::to_string(row) + ", " + std::to_string(field.column) + ", "
        + std::to_string(field.width) + ", " + decimals + ", " + field.expression + ");\r\n";
}

} // namespace

std::string CCodeGenerator::BuildScreenSketch(int id)
{
    const CGraphicObject* screen = m_design.FindBlock(id);
    // An empty text is returned when the block or template is missing. ComposeSection still adds a
    // screen piece for it.
    if (!screen)
        return {};
    std::optional<std::string> text = ReadTemplate("screenTemplate.ino");
    if (!text)
        return {};
    const std::string objectId = TemplateText::CodeIdentifier(screen->m_textId);
    ReplaceAll(*text, "#OBJECTID#", objectId);
    static const char* const kModes[]
        = { "#SCRENN_REFRESH_ASNEEDED#", "#SCRENN_REFRESH_TIMER#", "#SCRENN_EXPIRE_TIMER#" };
    // Refresh 0 and 1 pick the first two modes, and any other value picks the third. The chosen
    // placeholder is removed first, so the loop below comments out only the others.
    const int mode = TruncToInt(screen->m_params.GetValue(ScreenParam::Refresh));
    ReplaceAll(*text, kModes[mode == 0 ? 0 : mode == 1 ? 1 : 2], "");
    // The modes not chosen stay in the sketch, commented out.
    for (const char* unused : kModes)
        ReplaceAll(*text, unused, "\t//");
    static const char* const kLines[] = { "#SCRENN_LINE0#", "#SCRENN_LINE1#", "#SCRENN_LINE2#", "#SCRENN_LINE3#" };
    std::string fieldCalls;
    // Exactly four lines are read, so m_lines must hold at least four.
    for (size_t line = 0; line < 4; ++line) {
        const CScreenLine parsed = ParseScreenLine(screen->m_lines[line]);
        // The static cells are converted for the LCD's character ROM, and any characters it lacks
        // are recorded under this screen's name.
        ReplaceAll(*text, kLines[line], DisplayLiteral(StaticCells(parsed, screen->m_lines[line]), "Screen " + objectId));
        // A line that failed to parse gets no field calls.
        if (parsed.error.empty())
            for (const CScreenField& field : parsed.fields)
                fieldCalls += FieldCall(int(line), field);
    }
    // Only a screen with fields has a function for them, which the runtime
    // calls again while the screen is shown.
    ReplaceAll(*text, "#SCREEN_FIELDS#",
        fieldCalls.empty() ? std::string() : "void " + objectId + "_Fields()\r\n{\r\n" + fieldCalls + "}\r\n\r\n");
    ReplaceAll(*text, "#SCREEN_SET_FIELDS#",
        fieldCalls.empty() ? std::string() : "\tML_SetFields(" + objectId + "_Fields);\r\n");
    return *text;
}

std::string CCodeGenerator::DisplayLiteral(const std::string& text, const std::string& owner)
{
    // Characters the ROM lacks are collected per owner in m_lackingCharacters, each one once. The
    // literal is still built from the ROM codes.
    const CLcdRomText rom = ToLcdRom(text);
    if (!rom.lacking.empty()) {
        std::string& lacking = m_lackingCharacters[owner];
        for (char c : rom.lacking)
            if (lacking.find(c) == std::string::npos)
                lacking += c;
    }
    // The codes go into a C string literal; a quote must not end it early.
    return TemplateText::EscapeForCString(rom.codes);
}

// Produces, for every value item in design order, the variable definitions, then the PROGMEM
// strings and descriptors, then the table of saved values. The result is empty when the design has
// no values.
std::string CCodeGenerator::BuildValueSketch()
{
    if (!ValueCode::HasValues(m_design))
        return {};
    std::string variables = "// The values the menus set. Your code reads and writes them by name; after\r\n"
                            "// changing a saved one, ML_SaveSettings() keeps it at once.\r\n";
    std::string descriptors;
    std::string saved;
    for (const auto& block : m_design.Blocks()) {
        if (!ValueCode::MenuHasValues(*block))
            continue;
        const std::string owner = "Menu " + TemplateText::CodeIdentifier(block->m_textId);
        for (const CMenuItemEntry& item : block->m_items) {
            const CMenuValue& value = item.value;
            if (!value.IsValue())
                continue;
            const std::string name = ValueCode::VariableName(value);
            const std::string descriptor = ValueCode::DescriptorName(value);
            // Each value becomes a global of its C type, initialised with its initial literal.
            variables += std::string(value.CType()) + " " + name + " = " + ValueCode::InitialLiteral(value) + ";\r\n";

            std::string unit = "nullptr";
            // Only a number with a unit gets a unit string; every other value passes nullptr.
            if (value.kind == ValueKind::Number && !value.unit.empty()) {
                descriptors += "const char " + descriptor + "_Unit[] PROGMEM = \"" + DisplayLiteral(value.unit, owner)
                    + "\";\r\n";
                unit = descriptor + "_Unit";
            }
            std::string texts = "nullptr";
            // Toggles and choices get one PROGMEM string per text, named descriptor_0,
            // descriptor_1 and so on, plus a table listing them.
            if (value.kind != ValueKind::Number) {
                std::string table;
                for (size_t i = 0; i < value.texts.size(); ++i) {
                    const std::string textName = descriptor + "_" + std::to_string(i);
                    descriptors += "const char " + textName + "[] PROGMEM = \"" + DisplayLiteral(value.texts[i], owner)
                        + "\";\r\n";
                    table += (i ? ", " : "") + textName;
                }
                descriptors += "const char* const " + descriptor + "_Texts[] PROGMEM = { " + table + " };\r\n";
                texts = descriptor + "_Texts";
            }
            std::string changed = "nullptr";
            if (!value.changed.empty()) {
                // The callback is declared before the descriptor that refers to it.
                changed = TemplateText::CodeIdentifier(value.changed);
                // The sketch may define it further down.
                descriptors += "void " + changed + "();\r\n";
            }
            const bool number = value.kind == ValueKind::Number;
            // Non-number kinds are ranged as indexes with step 1. A toggle runs 0 to 1 and a
            // choice with three texts 0 to 2; any nonzero initial makes a toggle 1.
            const long long count = value.kind == ValueKind::Choice ? (long long)value.texts.size() : 2;
            const long long minimum = number ? value.Scaled(value.minimum) : 0;
            const long long maximum = number ? value.Scaled(value.maximum) : count - 1;
            const long long step = number ? value.Scaled(value.step) : 1;
            const long long initial = value.kind == ValueKind::Toggle ? (value.initial != 0 ? 1 : 0)
                                                                      : value.Scaled(value.initial);
            // A value counts as saved only when it is ticked and has a slot. Otherwise it gets
            // ML_NOT_SAVED and key 0x0000.
            const bool isSaved = value.saved && value.slot >= 0;
            const std::string kinds[] = { "ML_VALUE_INT", "ML_VALUE_LONG", "ML_VALUE_FLOAT", "ML_VALUE_BOOL",
                "ML_VALUE_CHOICE" };
            char key[8];
            // key[8] fits "0x", four hex digits and the terminator for keys up to 0xFFFF; snprintf
            // cuts anything longer.
            std::snprintf(key, sizeof key, "0x%04X", unsigned(isSaved ? value.slotKey : 0));
            // kinds is indexed by RuntimeKind, so the array's order must follow it. Decimals are
            // clamped to the same 0 to 3 the checks require.
            descriptors += "const ML_Value " + descriptor + " PROGMEM = { &" + name + ", "
                + kinds[size_t(value.RuntimeKind())] + ", " + std::to_string(number ? std::clamp(value.decimals, 0, 3) : 0)
                + ", " + std::to_string(minimum) + "L, " + std::to_string(maximum) + "L, " + std::to_string(step)
                + "L, " + std::to_string(initial) + "L, " + unit + ", " + texts + ", " + changed + ", "
                + (isSaved ? std::to_string(value.slot) : std::string("ML_NOT_SAVED")) + ", " + key + " };\r\n";
            if (isSaved)
                saved += std::string(saved.empty() ? "" : ", ") + "&" + descriptor;
        }
    }
    // The saved descriptors are listed in design order.
    if (!saved.empty())
        descriptors += "const ML_Value* const ML_SavedValues[ML_SAVED_VALUE_COUNT] PROGMEM = { " + saved + " };\r\n";
    // Variables come first so that the descriptors can take their addresses.
    return variables + "\r\n" + descriptors;
}

std::string CCodeGenerator::BuildCodeSketch(int id)
{
    const CGraphicObject* block = m_design.FindBlock(id);
    if (!block)
        return {};
    std::optional<std::string> text = ReadTemplate("codeTemplate.ino");
    if (!text)
        return {};
    ReplaceAll(*text, "#CODE_FUNCTION_NAME#", TemplateText::CodeIdentifier(block->m_functionName));
    std::string calledBy;
    // m_incomingLinks is filled only while GenerateSketch composes the section. A call outside
    // that span describes this block's links on its own.
    if (!m_incomingLinks) {
        calledBy = m_design.DescribeIncomingLinks(block->m_id);
    } else if (const auto incoming = m_incomingLinks->find(block->m_id); incoming != m_incomingLinks->end()) {
        calledBy = incoming->second;
    }
    ReplaceAll(*text, "#CALLED_BY#", calledBy);
    // The block's code goes in as the function body.
    ReplaceAll(*text, "#CODE_INTERNAL#", block->m_code);
    return *text;
}

bool CCodeGenerator::GenerateSketch()
{
    std::optional<std::string> text = ReadTemplate("emptyproject.ino");
    if (!text)
        return false;
    const std::string_view kStart = SketchMarkers::kStart;
    const std::string_view kEnd = SketchMarkers::kEnd;
    // The template's marked section is cut out and replaced by #LOOP#. Its text after the start
    // marker, without the end marker, becomes the introduction.
    std::string section = TemplateText::ExtractSection(*text, kStart, kEnd);
    ReplaceAll(*text, section, "#LOOP#");
    ReplaceAll(section, kEnd, "");
    std::string introduction = section.size() >= kStart.size() ? section.substr(kStart.size()) : std::string();
    // The values come first, so that the maker's declarations and every
    // code block can use them.
    if (const std::string values = BuildValueSketch(); !values.empty())
        introduction += (introduction.empty() || introduction.back() == '\n' ? "" : "\r\n") + values;

    // Merging happens before the section is composed, which reads the update's kept bodies.
    if (m_update)
        m_update->MergeBodies(m_design);
    // Links are described once for all blocks, then dropped, so a later BuildCodeSketch describes
    // them afresh.
    m_incomingLinks = m_design.DescribeAllIncomingLinks();
    std::string composed = ComposeSection(introduction);
    m_incomingLinks.reset();

    std::string sketch;
    // An update keeps the maker's text before and after the section and replaces only the section.
    if (m_update) {
        m_update->ReportLostEdits(m_design);
        m_report.warnings.insert(m_report.warnings.end(), m_update->Warnings().begin(), m_update->Warnings().end());
        m_report.takenCode = m_update->TakenCode();
        // One line end throughout: the one the maker's own text uses.
        const bool crlf = TemplateText::MostlyCrLf(m_update->Before() + m_update->After());
        sketch = m_update->Before() + TemplateText::WithLineEnds(composed, crlf) + m_update->After();
    } else {
        sketch = std::move(*text);
        ReplaceAll(sketch, "#LOOP#", TemplateText::WithLineEnds(composed, TemplateText::MostlyCrLf(sketch)));
    }
    // Identical bytes mean nothing is written, so the file keeps its time.
    if (m_previousBytes && *m_previousBytes == sketch)
        return true;
    // The sketch may hold the maker's work: keep it before it changes.
    if (m_previousBytes && !WriteOutput(*m_previousBytes, SketchFile(".ino.bak")))
        return false;
    // The result reports whether the sketch itself was written.
    return WriteOutput(sketch, SketchFile());
}

std::string CCodeGenerator::DesignBodyChecksum(int32_t blockId, const std::string& designBody) const
{
    // When the design takes code back from the sketch, the design checksum is taken of the taken
    // code for that block. Block 0 stands for the declarations.
    if (m_update && m_settings.m_designTakesSketchCode)
        for (const CSketchCode& taken : m_update->TakenCode())
            if (taken.blockId == blockId)
                return SketchChecksum::OfBody(taken.code);
    return SketchChecksum::OfBody(designBody);
}

// Pieces are added in a fixed order: the declarations, every screen, then every code or function
// block, each group in design order. Finish's next keys follow this order.
std::string CCodeGenerator::ComposeSection(const std::string& introduction)
{
    CSectionWriter writer(introduction);
    const std::string* keptDeclarations = m_update ? m_update->KeptDeclarations() : nullptr;
    // Declarations kept from the sketch take the place of the design's, but the design checksum is
    // still taken of the design's.
    writer.AddDeclarations(keptDeclarations ? *keptDeclarations : m_design.m_sketchDeclarations,
        DesignBodyChecksum(0, m_design.m_sketchDeclarations));
    for (const auto& block : m_design.Blocks())
        if (block->m_type == BlockType::Screen)
            writer.AddScreen(TemplateText::CodeIdentifier(block->m_textId), BuildScreenSketch(block->m_id));
    for (const auto& block : m_design.Blocks()) {
        if (block->m_category != BlockCategory::CodeOrFunction)
            continue;
        std::string fragment = BuildCodeSketch(block->m_id);
        std::string_view body = block->m_code;
        const std::string* kept = m_update ? m_update->KeptBody(block->m_id) : nullptr;
        CFunctionParts parts;
        // A kept body goes in only when the fragment has a complete body to replace.
        if (kept && SplitFunction(fragment, parts)) {
            // The maker's body goes back exactly as they left it.
            const size_t bodyStart = parts.head.size();
            // The body starts right after head, which ends with the opening brace.
            fragment.replace(bodyStart, parts.body.size(), *kept);
            body = *kept;
        }
        writer.AddCode(TemplateText::CodeIdentifier(block->m_functionName), block->m_id, fragment, body,
            DesignBodyChecksum(block->m_id, block->m_code));
    }
    return writer.Finish();
}

namespace {

/// Repeats the part of a Visual Studio template between the markers once per
/// name. The start marker is recognised only with the space after it.
void RepeatProjectSection(std::string& text, const char* start, const char* end, const char* loop, const char* element,
    const std::vector<std::string>& names)
{
    const std::string startToken = std::string(start) + " ";
    std::string section = TemplateText::ExtractSection(text, startToken, end);
    // A template without this section is left unchanged.
    if (section.empty())
        return;
    // The section becomes the loop token in the text. In the copy, both markers are dropped and
    // leading whitespace is trimmed, so each repetition starts with its element.
    ReplaceAll(text, section, loop);
    ReplaceAll(section, start, "");
    ReplaceAll(section, end, "");
    section.erase(0, section.find_first_not_of(" \t\r\n"));
    std::string list;
    // An empty names list removes the section entirely.
    for (const std::string& name : names) {
        std::string copy = section;
        ReplaceAll(copy, element, name);
        list += copy;
    }
    ReplaceAll(text, loop, list);
}

} // namespace

bool CCodeGenerator::FillProjectTemplate(
    const QString& templateName, const std::string& fileName, const TemplateFiles::LibrarySources& lists)
{
    std::optional<std::string> text = ReadTemplate(templateName.toLatin1().constData());
    if (!text)
        return false;
    // The Visual Studio project files are XML; the solution is not.
    const bool xml = !templateName.endsWith(QLatin1String(".sln"));
    // Values are XML-escaped for the project files only; the solution gets them unchanged.
    auto inserted = [xml](const std::string& value) { return xml ? TemplateText::XmlEscaped(value) : value; };
    ReplaceAll(*text, "#PROJECTNAME#", inserted(m_settings.m_projectName));
    ReplaceAll(*text, "#PROJECTPATH#", inserted(TemplateFiles::EnsureTrailingSeparator(m_settings.m_outputFolder)));
    RepeatProjectSection(*text, "#HEADER_START#", "#HEADER_END#", "#HLOOP#", "#HEADERNAME#", lists.headers);
    RepeatProjectSection(*text, "#SOURCE_START#", "#SOURCE_END#", "#CLOOP#", "#SOURCENAME#", lists.sources);
    return WriteOutput(*text, fileName);
}

bool CCodeGenerator::GenerateVisualStudioProject()
{
    const TemplateFiles::LibrarySources lists = TemplateFiles::ListLibrarySources(TemplateFiles::LibraryFolder());
    bool written = FillProjectTemplate(QStringLiteral("emptyproject.sln"), m_settings.m_projectName + ".sln", lists);
    // Every file is attempted even after an earlier failure, because the call comes before &&
    // written. The result is false if any one of them failed.
    written = FillProjectTemplate(
                  QStringLiteral("emptyproject.vcxproj.filters"), m_settings.m_projectName + ".vcxproj.filters", lists)
        && written;
    written = FillProjectTemplate(QStringLiteral("emptyproject.vcxproj"), m_settings.m_projectName + ".vcxproj", lists)
        && written;
    return written;
}
