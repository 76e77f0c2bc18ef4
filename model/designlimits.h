#pragma once

#include <cstddef>
#include <cstdint>

/// What a project file may hold. No design made in the designer comes near
/// these; a file beyond them is refused when read, so that painting, the
/// previews and generation stay bounded in memory and time for every file
/// that opens. Project files travel between makers and are not trusted.
namespace DesignLimits {

/// The largest canvas side in pixels: above an 8K screen (7680 x 4320), and
/// a whole canvas of it still fits in 256 MB as a 32-bit picture.
constexpr int32_t kMaxCanvasSide = 8192;

/// Positions and sizes of blocks, in pixels of the canvas, lie within this
/// distance of its origin; a menu of many items may reach past the canvas.
constexpr double kMaxBlockExtent = kMaxCanvasSide;

/// Connector positions along a block's width and height (0 to 1 on its
/// edges) lie within this margin around the block.
constexpr double kMinConnectorPosition = -1.0;
constexpr double kMaxConnectorPosition = 2.0;

constexpr int32_t kMaxBlocks = 10000;
/// Items of one menu; an LCD menu of more is unusable.
constexpr int32_t kMaxMenuItems = 255;
/// Menu items of the whole design, which bounds the previews' memory.
constexpr int32_t kMaxDesignItems = 4096;
/// Connectors and parameter entries of one block (the block kinds have at
/// most nine and eight).
constexpr int32_t kMaxConnectors = 255;
constexpr int32_t kMaxParameters = 255;

/// Ids are handed out upward from the saved next id and never reused; a
/// counter this high leaves room for any number of additions without
/// wrapping into negative ids.
constexpr int32_t kMaxNextId = 1 << 30;

/// What the blocks of one design may keep of their pictures (previews,
/// stretched icons) between paints: hundreds of screens, far more than any
/// real design shows at once, while a shared file with thousands of them
/// cannot eat the machine's memory.
constexpr size_t kMaxKeptPictureBytes = size_t(32) << 20;

/// Points of the routed links a design keeps between paints (8 bytes each):
/// some ten thousand links, while a file crowding the canvas with hundreds
/// of thousands of outputs draws the rest routed anew on every paint.
constexpr size_t kMaxKeptLinkPoints = size_t(1) << 20;

} // namespace DesignLimits
