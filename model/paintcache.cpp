/*
 * Holds the switch for painting caches and passes each change on to the shapes' stamps.
 */
#include "model/paintcache.h"

#include "model/shapes.h"

namespace PaintCache {

namespace {
    bool g_enabled = true;
}

bool Enabled()
{
    return g_enabled;
}

void SetEnabled(bool enabled)
{
    g_enabled = enabled;
    Shapes::SetCaching(enabled);
}

} // namespace PaintCache
