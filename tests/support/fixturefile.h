#pragma once

#include <fstream>
#include <sstream>
#include <string>

/// The bytes of a file in tests/fixtures; empty when it is missing.
inline std::string ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(MENULOOM_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
