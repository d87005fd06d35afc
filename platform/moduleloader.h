#pragma once

#include <memory>
#include <string>

namespace ts::platform {

// A module file mapped into this process; it is unloaded when the object goes, so nothing taken from it may be
// used afterwards.
class LoadedModule {
public:
    // Cast to the function's real type before the call.
    using Function = void (*)();

    virtual ~LoadedModule() = default;

    // nullptr when the module exports no function of that name.
    virtual Function function(const char* name) const = 0;
};

// Loads module files (shared libraries) at run time.
class ModuleLoader {
public:
    virtual ~ModuleLoader() = default;

    // Every symbol the module needs is resolved now, so a missing one fails here and not in a later call;
    // nullptr when the file cannot be loaded.
    virtual std::unique_ptr<LoadedModule> load(const std::string& path) = 0;
};

std::unique_ptr<ModuleLoader> createModuleLoader();

// The file name of a module of the given base name, as the system names its modules ("TS_dll.so", "TS_dll.dll").
std::string moduleFileName(const std::string& baseName);

} // namespace ts::platform
