#pragma once

#include "catalogue/cataloguefile.h"
#include "common/inidocument.h"

#include <string>
#include <vector>

// The files of the program folder as the build laid them out; what a new user's first start copies.
namespace ts::test {

inline const std::string kProgramFolder = std::string(TS_PROGRAM_DIR) + "/";

std::vector<SearchEngine> shippedCatalogue();
IniDocument shippedDocument(const std::string& fileName);
// Empty when the file is missing.
std::string shippedBytes(const std::string& relativePath);

} // namespace ts::test
