#pragma once

#include "platform/addressopener.h"

#include <QStringList>

namespace ts::test {

// Opens nothing: every address asked for is appended to the caller's list, which must outlive the opener.
class FakeOpener final : public platform::AddressOpener {
public:
    explicit FakeOpener(QStringList& opened);
    bool open(const QString& address) override;

private:
    QStringList& m_opened;
};

} // namespace ts::test
