#pragma once

#include <QString>
#include <memory>

namespace ts::platform {

// Starting a program with the user's session. An entry is known by its name; what it starts is given when it is
// made.
class Autostart {
public:
    virtual ~Autostart() = default;

    virtual bool exists(const QString& name) const = 0;
    // Leaves an existing entry alone, even one that starts another program; false when none could be made.
    virtual bool create(const QString& program, const QString& name) = 0;
    // Nothing to remove is no error.
    virtual void remove(const QString& name) = 0;
};

std::unique_ptr<Autostart> createAutostart();

} // namespace ts::platform
