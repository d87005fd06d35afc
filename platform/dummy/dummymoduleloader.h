#pragma once

#include "platform/moduleloader.h"

namespace ts::platform {

// Loads nothing: every load fails as for a missing file.
class DummyModuleLoader final : public ModuleLoader {
public:
    std::unique_ptr<LoadedModule> load(const std::string&) override { return nullptr; }
};

} // namespace ts::platform
