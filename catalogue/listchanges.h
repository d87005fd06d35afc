#pragma once

#include "catalogue/cataloguefile.h"

#include <string>
#include <vector>

namespace ts {

// What the user can change in the engine list itself: the order and the switches.
struct ListedEngine {
    std::string title;
    bool enabled = true;
};

// The engines the file holds now, in the order of the list and with its switches. The file may have changed
// since the list was loaded (another tool, a hand edit): an engine the list does not know keeps its data and
// follows the listed ones in the file's order; an engine gone from the file stays gone. Titles compare as the
// catalogue file finds its sections.
std::vector<SearchEngine> applyListChanges(const std::vector<SearchEngine>& onDisk,
                                           const std::vector<ListedEngine>& listed);

} // namespace ts
