/*
 * Grabbing checks `refused` first and leaves `grabbed` untouched on a refusal; both are sets, so
 * grabbing twice still needs just one release.
 */
#include "fakehotkeys.h"

namespace ts::test {

bool FakeHotkeys::grab(KeyCombination combination)
{
    if (refused.count(combination) != 0) {
        return false;
    }
    grabbed.insert(combination);
    return true;
}

void FakeHotkeys::release(KeyCombination combination)
{
    grabbed.erase(combination);
}

void FakeHotkeys::setPressHandler(PressHandler handler)
{
    press = std::move(handler);
}

bool FakeHotkeys::modifierKeyDown() const
{
    return false;
}

} // namespace ts::test
