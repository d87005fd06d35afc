#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ts {

namespace platform {
class LoadedModule;
class ModuleLoader;
} // namespace platform

// Loads TS_dll (TS_dll.so, TS_dll.dll) from the program folder for one call of HotKey_ and unloads it afterwards. The
// loaded module is also the busy mark: a press that comes while a call runs (from a nested event loop) is dropped.
class QuickSearchCaller {
public:
    static constexpr const char* kModuleName = "TS_dll";
    static constexpr const char* kLoadError = "Unable to Load DLL... Please ReInstall";

    using ModifierQuery = std::function<bool()>;
    using ErrorDisplay = std::function<void(const QString&)>;

    QuickSearchCaller(platform::ModuleLoader& loader, ModifierQuery modifierKeyDown, ErrorDisplay showError);
    ~QuickSearchCaller();
    QuickSearchCaller(const QuickSearchCaller&) = delete;
    QuickSearchCaller& operator=(const QuickSearchCaller&) = delete;

    // Waits until no Shift, Ctrl or Alt key is down (and the platform's pause, if it has one), then calls; when the
    // program is told to end during the wait, it does not call. Throws
    // std::runtime_error with kLoadError when the module cannot be loaded; an error inside the call is shown as
    // "Exception error: " and its text.
    void call(std::int32_t mode, const std::string& dataFolder, const std::string& programFolder);

    bool busy() const { return m_module != nullptr; }

private:
    // False when the program is ending before the keys are up.
    bool waitForModifiers() const;
    void pauseIfThePlatformNeeds() const;
    void runLoaded(std::int32_t mode, const std::string& dataFolder, const std::string& programFolder);

    platform::ModuleLoader& m_loader;
    ModifierQuery m_modifierKeyDown;
    ErrorDisplay m_showError;
    std::unique_ptr<platform::LoadedModule> m_module;
};

} // namespace ts
