#pragma once

#include "generator/pregenerationchecks.h"

#include <optional>

class CDesignGraph;

/// The first block in block order that gives the sketch a name it cannot
/// take: an empty one, one the compiler, Arduino or the runtime already
/// has, or one another block gives too (after accents are dropped, so
/// "Écran" and "Ecran" meet). Every such name would stop the compile with
/// an error the maker cannot trace to a block, or compile and do the wrong
/// thing.
std::optional<CCheckProblem> FindNameProblem(const CDesignGraph& design);
