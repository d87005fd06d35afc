#pragma once

#include "platform/autostart.h"

#include <QSet>

namespace ts::platform {

// Remembers its entries for as long as it lives; a build without a desktop has no session to start with.
class DummyAutostart final : public Autostart {
public:
    bool exists(const QString& name) const override { return m_entries.contains(name); }
    bool create(const QString&, const QString& name) override
    {
        m_entries.insert(name);
        return true;
    }
    void remove(const QString& name) override { m_entries.remove(name); }

private:
    QSet<QString> m_entries;
};

} // namespace ts::platform
