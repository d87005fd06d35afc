#pragma once

#include <string>

namespace ts::quicksearch {

// The arguments of one HotKey_ call, kept for the nested standard search that the popup starts itself.
struct CallContext {
    bool reserved = true;
    std::string dataFolder;    // ends with a path delimiter
    std::string programFolder; // ends with a path delimiter
};

} // namespace ts::quicksearch
