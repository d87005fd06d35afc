#include "common/writeerror.h"

namespace ts {
namespace {

std::string messageFor(const std::string& path)
{
    // The message is part of the program's German texts and is shown as it stands.
    return "nach " + path + " kann nicht geschrieben werden";
}

} // namespace

WriteError::WriteError(const std::string& path) : std::runtime_error(messageFor(path)), m_path(path) {}

} // namespace ts
