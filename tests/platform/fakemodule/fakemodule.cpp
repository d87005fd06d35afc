// Stand-ins for TS_dll.so: one records its arguments, one fails the way the real module reports errors.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#if defined(TS_FAKE_RECORDING)
extern "C" __attribute__((visibility("default"))) void HotKey_(bool reserved, const char* dataFolder,
                                                               const char* programFolder, std::int32_t mode)
{
    std::ofstream(std::string(dataFolder) + "calls.log", std::ios::app)
        << reserved << '|' << dataFolder << '|' << programFolder << '|' << mode << '\n';
}
#elif defined(TS_FAKE_THROWING)
extern "C" __attribute__((visibility("default"))) void HotKey_(bool, const char*, const char*, std::int32_t)
{
    throw std::runtime_error("the clipboard is held by another program");
}
#else
// No HotKey_ at all.
extern "C" __attribute__((visibility("default"))) int SomethingElse_()
{
    return 0;
}
#endif
