#include "titlefilter.h"

namespace ts {

std::string filterTitle(std::string_view title)
{
    return std::string(title.substr(0, title.find_first_of("\"*/<>?\\|]")));
}

} // namespace ts
