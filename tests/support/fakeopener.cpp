/*
 * Each open reports success, whatever the address, empty ones included.
 */
#include "fakeopener.h"

namespace ts::test {

FakeOpener::FakeOpener(QStringList& opened) : m_opened(opened) {}

bool FakeOpener::open(const QString& address)
{
    m_opened << address;
    return true;
}

} // namespace ts::test
