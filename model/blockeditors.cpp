/*
 * Holds one process-wide editor provider pointer, null until SetBlockEditors stores one.
 */
#include "model/blockeditors.h"

namespace {
IBlockEditors* g_editors = nullptr;
}

void SetBlockEditors(IBlockEditors* editors)
{
    g_editors = editors;
}

IBlockEditors* BlockEditors()
{
    return g_editors;
}
