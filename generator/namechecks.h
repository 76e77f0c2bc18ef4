#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CDesignGraph;

/// A name the sketch cannot take, told as the block that gives it.
struct CNameProblem {
    int32_t blockId = 0;
    /// Heading, "\n", then what is wrong and what to change.
    std::string message;
};

/// The first block in block order that gives the sketch a name it cannot
/// take: an empty one, one the compiler, Arduino or the runtime already
/// has, or one another block gives too (after accents are dropped, so
/// "Écran" and "Ecran" meet). Every such name would stop the compile with
/// an error the maker cannot trace to a block, or compile and do the wrong
/// thing.
std::optional<CNameProblem> FindNameProblem(const CDesignGraph& design);
