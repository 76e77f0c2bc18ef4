#pragma once

#include <string>

class CDesignGraph;
class CGraphicObject;
struct CMenuValue;

/// What the generated code says about the menus' value items, besides what
/// CCodeGenerator puts into each file: names, C literals and the defines.
namespace ValueCode {

/// Whether any menu of the design has a value item.
bool HasValues(const CDesignGraph& design);
/// Whether the menu has a value item (it then calls ML_ShowMenu with its
/// values and its remembered position).
bool MenuHasValues(const CGraphicObject& menu);

/// The variable's name in the sketch.
std::string VariableName(const CMenuValue& value);
/// The flash descriptor of the value (an ML_Value).
std::string DescriptorName(const CMenuValue& value);
/// A menu's table of descriptors, one per item, and its remembered item.
std::string ValuesTableName(const CGraphicObject& menu);
std::string PositionName(const CGraphicObject& menu);

/// A number as a C literal of the variable's type: "21", "100000L",
/// "21.5f", "true", "2".
std::string InitialLiteral(const CMenuValue& value);

/// The lines objectDefs.h gets before its end: ML_VALUE_FLOATS, the saved
/// counts and ML_IDLE_RETURN_MS, each only when the design needs it; "" for
/// a design without values or idle return.
std::string Defines(const CDesignGraph& design);

/// Board EEPROM the saved values need: a header and a record per slot.
constexpr int kEepromHeaderBytes = 4;
constexpr int kEepromRecordBytes = 8;
/// The highest slot + 1 of the design's saved values, as they have or will
/// be given them (PlanSavedSlots); 0 when none.
int SavedSlotCount(const CDesignGraph& design);

} // namespace ValueCode
