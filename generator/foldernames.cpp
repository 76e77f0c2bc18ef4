/*
 * Rejects a folder name that is empty, starts or ends with a space, tab or dot, or holds a
 * reserved path character.
 */
#include "generator/foldernames.h"

bool IsValidFolderName(std::string_view name)
{
    if (name.empty())
        return false;
    auto isEdge = [](char c) { return c == ' ' || c == '\t' || c == '.'; };
    if (isEdge(name.front()) || isEdge(name.back()))
        return false;
    return name.find_first_of("\"*/:<>?\\|") == std::string_view::npos;
}
