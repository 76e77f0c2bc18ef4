#pragma once

#include <string>
#include <vector>

class CGraphicObject;
struct CMenuItemEntry;

/// The names a block puts into the sketch's one global name space. Screen,
/// menu and item ids are macros, so any two of these that meet, or meet a
/// name the sketch already has, break the compile or the navigation.
namespace SketchNames {

/// A screen's or menu's identifier in the sketch.
std::string ObjectIdentifier(const CGraphicObject& block);
/// A menu item's identifier: the ID the maker gave it, else one made from
/// the menu's and the item's names.
std::string ItemIdentifier(const CGraphicObject& menu, const CMenuItemEntry& item);
/// The identifier of a menu's Exit item.
std::string ExitIdentifier(const CGraphicObject& menu);
/// A code block's function name in the sketch.
std::string FunctionIdentifier(const CGraphicObject& block);

/// One name a block gives the sketch, and what in the design it comes from.
struct CBlockName {
    std::string name;
    /// For messages: "screen \"Main\"", "menu \"Setup\"'s item \"On\"".
    std::string source;
    /// What the maker changes to mend it.
    std::string remedy;
};

/// Every name the block gives the sketch, its own first.
std::vector<CBlockName> NamesOf(const CGraphicObject& block);

/// The block as a maker names it in a message: "screen \"Main\"", or
/// "a screen without a Text ID".
std::string Describe(const CGraphicObject& block);

} // namespace SketchNames
