#include "platform/typedcharacter.h"

namespace ts::platform {

// AltGr is a modifier of its own here: a Ctrl+Alt combination never stands for it.
QString characterTyped(KeyCombination /*combination*/)
{
    return QString();
}

} // namespace ts::platform
