/*
 * Loads DLLs and looks up their functions by name. load() converts the UTF-8 path to a native one
 * and wraps the handle in a module object, which holds the library until it is destroyed.
 */
#include "platform/win32/win32moduleloader.h"

#include "platform/win32/widetext.h"

#include <windows.h>

namespace ts::platform {
namespace {

class Win32Module final : public LoadedModule {
public:
    explicit Win32Module(HMODULE handle) : m_handle(handle) {}
    // Function pointers taken from the module must not be called after this.
    ~Win32Module() override { ::FreeLibrary(m_handle); }
    // A copy would free the same handle a second time.
    Win32Module(const Win32Module&) = delete;
    Win32Module& operator=(const Win32Module&) = delete;

    Function function(const char* name) const override
    {
        // Null when the module exports no such name.
        return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(m_handle, name)));
    }

private:
    HMODULE m_handle;
};

std::wstring nativePath(const std::string& path)
{
    std::wstring wide = win32::wideFromUtf8(path);
    // LoadLibraryExW needs backslashes: "C:/a/b.dll" becomes "C:\a\b.dll".
    for (wchar_t& c : wide) {
        if (c == L'/') {
            c = L'\\';
        }
    }
    return wide;
}

} // namespace

std::unique_ptr<LoadedModule> Win32ModuleLoader::load(const std::string& path)
{
    // The altered search order would still try the working folder and PATH for what the module needs.
    const HMODULE handle = ::LoadLibraryExW(nativePath(path).c_str(), nullptr,
                                            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // A failed load gives null, so a Win32Module made here holds a valid handle.
    return handle == nullptr ? nullptr : std::make_unique<Win32Module>(handle);
}

std::string moduleFileName(const std::string& baseName)
{
    return baseName + ".dll";
}

std::unique_ptr<ModuleLoader> createModuleLoader()
{
    return std::make_unique<Win32ModuleLoader>();
}

} // namespace ts::platform
