#pragma once

#include <string>

namespace ts {

struct SearchEngine;

// The standard engine is a copy of one engine in config.dat (STD_URL, STD_CODING, STD_URL_TITLE, in this order);
// later changes to the catalogue leave the copy alone.
void setStandardEngine(const std::string& dataFolder, const SearchEngine& engine);
// "n/a" when none has been chosen.
std::string standardEngineTitle(const std::string& dataFolder);

} // namespace ts
