#pragma once

#include "platform/moduleloader.h"

namespace ts::platform {

// Shared objects through the dynamic linker. Each module is loaded apart (RTLD_LOCAL), so two modules that
// define the same symbol do not bind to each other's.
class DlModuleLoader final : public ModuleLoader {
public:
    std::unique_ptr<LoadedModule> load(const std::string& path) override;
};

} // namespace ts::platform
