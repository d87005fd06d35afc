#include "common/filestamp.h"

#include <cstring>

// The content hash is the same rule on every system; the stamps are the file system's own.
namespace ts {
namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;

std::uint64_t rotateLeft(std::uint64_t value, int bits)
{
    return (value << bits) | (value >> (64 - bits));
}

std::uint64_t mixWord(std::uint64_t hash, std::uint64_t word)
{
    hash ^= rotateLeft(word * kPrime2, 31) * kPrime1;
    return rotateLeft(hash, 27) * kPrime1 + kPrime3;
}

} // namespace

std::uint64_t contentHash(std::string_view bytes)
{
    std::uint64_t hash = kPrime3 ^ (static_cast<std::uint64_t>(bytes.size()) * kPrime1);
    std::size_t offset = 0;
    for (; offset + 8 <= bytes.size(); offset += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + offset, 8);
        hash = mixWord(hash, word);
    }
    std::uint64_t tail = 0;
    if (offset < bytes.size()) {
        std::memcpy(&tail, bytes.data() + offset, bytes.size() - offset);
    }
    hash = mixWord(hash, tail);
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    return hash ^ (hash >> 32);
}

} // namespace ts
