#include "model/blocklistname.h"

#include "model/blocktypes.h"
#include "model/graphicobject.h"
#include "model/graphicobject1602.h"
#include "model/graphicobjectbutton.h"

namespace {

std::string Named(const std::string& kind, const std::string& name)
{
    return name.empty() ? kind : kind + ": " + name;
}

} // namespace

std::string BlockListName(const CGraphicObject& block)
{
    switch (block.m_category) {
    case BlockCategory::ScreenOrMenu: return Named(block.m_name, block.m_textId);
    case BlockCategory::CodeOrFunction: return Named(block.m_name, block.m_functionName);
    default: break;
    }
    // The block keeps the name it was made with; the list names the display
    // it stands for now.
    if (block.m_type == BlockType::Display)
        return TruncToInt(block.m_params.GetValue(DisplayParam::Variant)) == 1 ? "20x4 Display" : "16x2 Display";
    if (block.m_type == BlockType::Button) {
        // Truncated as the button draws them.
        const std::string pin = std::to_string(TruncToInt(block.m_params.GetValue(ButtonParam::Pin)));
        const int32_t trigger = TruncToInt(block.m_params.GetValue(ButtonParam::Trigger));
        return Named(block.m_name, "PIN " + pin + ", " + CGraphicObjectButton::TriggerName(trigger));
    }
    return block.m_name;
}
