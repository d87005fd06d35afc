#pragma once

#include <string_view>

namespace ts {

// What writeWholeFile names its temporary files: the target, a dot and six characters of mkstemp. Only targets
// that the program writes count (.dat files, pictures), and six small letters are taken for a word the user
// chose ("se_data.dat.backup"), not for mkstemp's mix, which nearly always holds a capital or a digit.
bool isTemporaryName(std::string_view name);

} // namespace ts
