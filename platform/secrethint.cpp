#include "platform/secrethint.h"

namespace ts::platform {

// An owner may end the value with a line break, as a shell's echo would.
bool isSecretHint(const QByteArray& hintValue)
{
    return hintValue.trimmed() == "secret";
}

} // namespace ts::platform
