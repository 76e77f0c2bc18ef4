#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

class CDesignGraph;

/// Makes random designs of the kind a new maker draws, with the names a
/// maker should not choose but might: quotes, backslashes, accents, digits
/// first, spaces, Arduino's and C++'s own words, and names already taken.
/// The same seed gives the same designs, so a failure can be replayed.
class CRandomDesigner {
public:
    explicit CRandomDesigner(uint32_t seed);

    /// Fills an empty design.
    void Build(CDesignGraph& design);

private:
    int Pick(int count);
    bool Chance(double probability);
    /// A text ID or function name.
    std::string Name();
    /// A label, title or screen line, in Windows-1252 bytes.
    std::string Text(int maxLength);
    void LinkAtRandom(CDesignGraph& design, int from, int key, const std::vector<int>& targets);

    std::mt19937 m_random;
    /// How often this design's names are bad ones.
    double m_nastiness = 0;
    /// The names given so far, to give one again.
    std::vector<std::string> m_names;
};
