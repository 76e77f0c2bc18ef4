#pragma once

/// The pictures painting keeps between paints (routed links, shapes copied
/// from stamps, previews scaled for the zoom) are derived from the design
/// and the view and never change what is drawn. Tests turn them off to
/// compare a kept picture with one drawn from scratch.
namespace PaintCache {

bool Enabled();
/// Also turns the shapes' stamps on or off.
void SetEnabled(bool enabled);

} // namespace PaintCache
