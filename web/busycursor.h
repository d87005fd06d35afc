#pragma once

namespace ts {

// The wait cursor for as long as the object lives; only where windows exist, since a cursor needs a GUI
// application.
class BusyCursor final {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_active;
};

} // namespace ts
