#pragma once

#include "model/menuvalue.h"

#include <cstdint>
#include <string>

class CArchive;

/// Connector kinds. A menu item's exit is addressed by the key
/// FirstItemKey + its index; keys 6 to 9 are never used.
namespace ConnectorKind {
constexpr int32_t None = 0;
constexpr int32_t Input = 1;
constexpr int32_t Sel = 2;
constexpr int32_t Next = 3;
constexpr int32_t Prev = 4;
constexpr int32_t Back = 5;
constexpr int32_t FirstItemKey = 10;
constexpr int32_t Flow = 100;
} // namespace ConnectorKind

/// An entry or exit point of a block. An exit holds its link: the id of
/// the block it leads to, 0 when unlinked.
struct CConnector {
    /// Position along the block's width, 0.0 left edge to 1.0 right edge.
    double posX = 0;
    /// Position along the block's height, 0.0 top to 1.0 bottom.
    double posY = 0;
    int32_t kind = ConnectorKind::None;
    int32_t target = 0;
    /// Nonzero: neither drawn nor hit.
    int32_t hidden = 0;
    std::string label;

    void Serialize(CArchive& ar);
};

/// One line of a menu: its label, the item ID used in generated code, and
/// its own exit; or, when it sets a value, what value (a value item's exit
/// is not used). The value is stored after the file's trailer, so the item
/// record stays as it was.
struct CMenuItemEntry {
    std::string text;
    std::string itemId;
    CConnector connector;
    CMenuValue value;

    void Serialize(CArchive& ar);
};

/// Smallest connector record on file: an empty label, two doubles, three int32.
constexpr size_t kMinConnectorBytes = 1 + 2 * 8 + 3 * 4;
/// Smallest menu item record: two empty strings and a connector.
constexpr size_t kMinMenuItemBytes = 2 + kMinConnectorBytes;
