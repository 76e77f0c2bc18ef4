// Feeds arbitrary bytes to the project loader. Besides the sanitizers'
// findings it checks that whatever loads can be stored, reloaded and stored
// again to the same bytes, directly and through the JSON text form.
#include "model/designgraph.h"
#include "model/designjson.h"
#include "model/projectfile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    CProjectSettings designerSettings;
    CDesignGraph designerGraph;
    LoadProject(bytes, designerSettings, designerGraph, LoadFidelity::AsDesigner);

    CProjectSettings settings;
    CDesignGraph graph;
    if (!LoadProject(bytes, settings, graph, LoadFidelity::AsStored).Ok())
        return 0;
    const std::string stored = StoreProject(settings, graph);

    CProjectSettings reloadedSettings;
    CDesignGraph reloaded;
    if (!LoadProject(stored, reloadedSettings, reloaded, LoadFidelity::AsStored).Ok())
        std::abort();
    if (StoreProject(reloadedSettings, reloaded) != stored)
        std::abort();

    CProjectSettings builtSettings;
    CDesignGraph built;
    if (!DesignFromJson(DesignToJson(settings, graph), builtSettings, built).empty())
        std::abort();
    if (StoreProject(builtSettings, built) != stored)
        std::abort();
    return 0;
}
