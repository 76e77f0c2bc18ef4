/*
 * Maps a block's type to the name of the Quick Help page for its kind; any type not listed,
 * including unknown ones, falls back to the index page.
 */
#include "model/blockhelp.h"

#include "model/blocktypes.h"
#include "model/graphicobject.h"

std::string HelpPageOf(const CGraphicObject& block)
{
    switch (block.m_type) {
    case BlockType::Display: return "display";
    case BlockType::Rotary: return "rotary";
    case BlockType::Button: return "button";
    case BlockType::Screen: return "screen";
    case BlockType::Menu: return "menu";
    case BlockType::EmptyFunction: return "codeblocksm";
    case BlockType::Code: return "codeblock";
    case BlockType::StartUp: return "startup";
    default: return "index";
    }
}
