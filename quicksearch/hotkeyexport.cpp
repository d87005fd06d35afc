#include <cstdint>

// The module's one export. TS calls it for every hotkey press and unloads the module afterwards.
extern "C" __attribute__((visibility("default"))) void HotKey_(bool reserved, const char* dataFolder,
                                                               const char* programFolder, std::int32_t mode)
{
    (void)reserved;
    (void)dataFolder;
    (void)programFolder;
    (void)mode;
}
