#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ts {

// An unsigned number of width bytes (at most 8) stored little endian at bytes[at]; the caller checks the bounds.
inline std::uint64_t readLittleEndian(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = width; i > 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i - 1]);
    }
    return value;
}

} // namespace ts
