#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CDesignGraph;

/// Why a design cannot become a working sketch, told as the block to look
/// at. The checks only report: the designer selects the block and draws its
/// red halo, mlgen prints the message.
struct CCheckProblem {
    /// The block at fault; 0 when something is missing from the design.
    int32_t blockId = 0;
    /// The heading ("Name collision").
    std::string title;
    /// What is wrong and what to change.
    std::string text;

    /// Heading, "\n", text: as a message box or a terminal shows it.
    std::string Message() const { return title + "\n" + text; }
    bool operator==(const CCheckProblem&) const = default;
};

/// The first reason the design cannot be turned into a working sketch, or
/// nothing when every check passes. In order: a display, an input device
/// (rotary encoder or push buttons), no two push buttons on one pin or
/// trigger, fields in screen lines that read as fields and fit the display,
/// value items whose limits, step and initial value agree, names the sketch
/// can take (see FindNameProblem; value variables among them), and saved
/// values that fit the board's EEPROM (Uno 1 KB, Mega 4 KB, by the display's
/// wiring). The names are read
/// as the blocks hold them: derive them first (CDesignGraph::RefreshBlocks)
/// after editing parameters.
std::optional<CCheckProblem> FindGenerationProblem(const CDesignGraph& design);
