#include "common/timinglog.h"
#include "platform/platform.h"
#include "quicksearch/callcontext.h"
#include "quicksearch/hotkeycall.h"

#include <cstdint>
#include <stdexcept>

// The module's one export. TS calls it for every hotkey press and unloads the module afterwards, so nothing
// that leaves here may belong to the module: an error goes out as a std::runtime_error carrying its message.
extern "C" __attribute__((visibility("default"))) void HotKey_(bool reserved, const char* dataFolder,
                                                               const char* programFolder, std::int32_t mode)
{
    ts::TimingLog::mark("HotKey_ entered");
    try {
        ts::quicksearch::CallContext context;
        context.reserved = reserved;
        context.dataFolder = dataFolder != nullptr ? dataFolder : "";
        context.programFolder = programFolder != nullptr ? programFolder : "";
        ts::platform::Platform platform = ts::platform::createPlatform();
        ts::quicksearch::runHotKey(context, mode, platform);
    } catch (const std::exception& error) {
        throw std::runtime_error(error.what());
    } catch (...) {
        throw std::runtime_error("Unknown error in the quick search");
    }
}
