/*
 * Opens shared objects with dlopen and wraps each handle in an object whose destructor calls
 * dlclose, so functions taken from a module must not be called after it is destroyed.
 */
#include "platform/x11/dlmoduleloader.h"

#include <dlfcn.h>

namespace ts::platform {
namespace {

class DlModule final : public LoadedModule {
public:
    explicit DlModule(void* handle) : m_handle(handle) {}
    ~DlModule() override { dlclose(m_handle); }
    DlModule(const DlModule&) = delete;
    DlModule& operator=(const DlModule&) = delete;

    Function function(const char* name) const override { return reinterpret_cast<Function>(dlsym(m_handle, name)); }

private:
    void* m_handle;
};

} // namespace

std::unique_ptr<LoadedModule> DlModuleLoader::load(const std::string& path)
{
    // RTLD_NOW resolves all symbols here, so a module with an unresolved one gives null instead of
    // failing later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle == nullptr ? nullptr : std::make_unique<DlModule>(handle);
}

std::string moduleFileName(const std::string& baseName)
{
    return baseName + ".so";
}

std::unique_ptr<ModuleLoader> createModuleLoader()
{
    return std::make_unique<DlModuleLoader>();
}

} // namespace ts::platform
