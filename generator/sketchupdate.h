#pragma once

#include "generator/sketchlayout.h"
#include "generator/userinterface.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CDesignGraph;

/// An update of a sketch that is already in the folder: the old sketch cut
/// at its generated section, which bodies the maker changed there since the
/// last run (those are kept), and which of their edits cannot be kept (those
/// become warnings, with the backup to find them in).
class CSketchUpdate {
public:
    /// sketchFile names the sketch in messages ("Clock.ino").
    CSketchUpdate(CSketchLayout previous, std::string sketchFile);

    /// Settles, for the declarations and every code block of the design,
    /// whether the body the maker left in the sketch is written instead of
    /// the design's, and warns of bodies changed on both sides.
    void MergeBodies(const CDesignGraph& design);
    /// Warns of edits in the old section that have no place in the new one:
    /// the introduction, screens, functions whose block is gone.
    void ReportLostEdits(const CDesignGraph& design);

    /// The body to write for a code block, raw between its braces, when the
    /// sketch's is kept; null for the design's.
    const std::string* KeptBody(int32_t blockId) const;
    /// The same for the sketch declarations.
    const std::string* KeptDeclarations() const;
    /// Bodies the maker changed in the sketch while the design kept its own:
    /// they are written, and the design may take them (CSketchCode).
    const std::vector<CSketchCode>& TakenCode() const { return m_takenCode; }
    /// Sentences for the user, one per edit that could not be kept where it
    /// was.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

    /// The maker's text around the generated section, kept byte for byte.
    const std::string& Before() const { return m_previous.before; }
    const std::string& After() const { return m_previous.after; }

private:
    /// A body the sketch keeps, raw between its braces.
    struct CKeptBody {
        bool kept = false;
        std::string body;
    };
    CKeptBody MergeOneBody(const CSketchUnit& previous, std::string_view sketchBody, const std::string& designBody,
        const std::string& name, int32_t blockId);
    std::string Backup() const;
    void Warn(const std::string& warning) { m_warnings.push_back(warning); }

    CSketchLayout m_previous;
    std::string m_sketchFile;
    std::unordered_map<int32_t, CKeptBody> m_codeBodies;
    CKeptBody m_declarations;
    std::vector<CSketchCode> m_takenCode;
    std::vector<std::string> m_warnings;
};
