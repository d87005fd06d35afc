#pragma once

#include "platform/moduleloader.h"

namespace ts::platform {

// DLLs through LoadLibraryExW. The module's own folder (and the system's) is searched for the DLLs it needs, so the Qt
// DLLs beside it are the ones it binds to, and a missing one fails the load rather than a later call.
class Win32ModuleLoader final : public ModuleLoader {
public:
    std::unique_ptr<LoadedModule> load(const std::string& path) override;
};

} // namespace ts::platform
