#pragma once

#include <string>
#include <string_view>

class CDesignGraph;
struct CProjectSettings;

/// The text form of a project file: every saved field as JSON, in file
/// order, strings as UTF-8, doubles printed so that they read back exactly
/// (as strings where JSON numbers cannot: "NaN", "Infinity", "-Infinity",
/// "-0.0", or "NaN:0x..." for an unusual NaN). It diffs well and lets tests write
/// designs by hand.
std::string DesignToJson(const CProjectSettings& settings, const CDesignGraph& graph);

/// Builds a design from its JSON text. A field a block omits takes the value
/// a fresh AddBlock of that type gives at that point; an omitted field of a
/// connector, parameter entry or item takes the value of the fresh block's
/// entry at the same position (zero or empty beyond them). A block may also
/// give "links", an object from output ("SEL", "NEXT", "PREV", "BACK",
/// "FLOW", "ITEM0", ... or a numeric key) to target id. The fields are kept
/// exactly as given, so building and storing reproduces a dumped file.
/// Returns an empty string on success, else what is wrong; on failure the
/// arguments are unchanged.
std::string DesignFromJson(std::string_view json, CProjectSettings& settings, CDesignGraph& graph);
