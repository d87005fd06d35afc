#include "platform/tempworkfolder.h"

#include <filesystem>
#include <system_error>

namespace ts::platform {

// remove_all does not follow links, so a link planted in the folder cannot lead the removal elsewhere.
TempWorkFolder::~TempWorkFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace ts::platform
