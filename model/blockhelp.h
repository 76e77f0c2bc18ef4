#pragma once

#include <string>

class CGraphicObject;

/// The Quick Help page that explains a block's kind ("screen", "menu"), as
/// the help folder names it without its extension.
std::string HelpPageOf(const CGraphicObject& block);
