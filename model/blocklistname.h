#pragma once

#include <string>

class CGraphicObject;

/// How the list of all blocks names a block: its kind and what tells it
/// apart from others of that kind ("Dynamic Screen: ID_SCREEN1",
/// "Code: pump_on", "Push Button: PIN 5, NEXT"). Blocks of which a design
/// has one of a kind show the kind alone.
std::string BlockListName(const CGraphicObject& block);
