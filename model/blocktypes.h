#pragma once

#include <cstdint>

/// The kind of a block, stored in project files. 2 is not used.
namespace BlockType {
constexpr int32_t Display = 1;
constexpr int32_t Rotary = 3;
constexpr int32_t Button = 4;
constexpr int32_t Screen = 5;
constexpr int32_t Menu = 6;
constexpr int32_t EmptyFunction = 7;
constexpr int32_t Code = 8;
constexpr int32_t StartUp = 9;
} // namespace BlockType

/// The role of a block, which decides how it is identified.
namespace BlockCategory {
constexpr int32_t StartUp = 0;
constexpr int32_t Hardware = 1;
/// Identified in generated code by m_textId.
constexpr int32_t ScreenOrMenu = 2;
/// Identified by m_functionName.
constexpr int32_t CodeOrFunction = 3;
} // namespace BlockCategory

/// What a flow block does when the program reaches it.
namespace FlowKind {
constexpr int32_t None = 0;
constexpr int32_t Shown = 1;
constexpr int32_t Function = 2;
} // namespace FlowKind

/// The push-button triggers, as indexes of a button's trigger drop-down.
namespace Trigger {
constexpr int32_t None = 0;
constexpr int32_t User = 1;
constexpr int32_t Sel = 2;
constexpr int32_t Next = 3;
constexpr int32_t Prev = 4;
constexpr int32_t Back = 5;
} // namespace Trigger
