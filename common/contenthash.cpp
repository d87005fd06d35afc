#include "common/filestamp.h"

#include <array>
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

std::uint64_t wordAt(std::string_view bytes, std::size_t offset)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}

} // namespace

// Four lanes over 32-byte stripes: one chain would wait on every multiplication, four keep the processor busy
// (the picture cache hashes megabytes at every press).
std::uint64_t contentHash(std::string_view bytes)
{
    constexpr std::size_t kLanes = 4;
    constexpr std::size_t kStripe = kLanes * sizeof(std::uint64_t);
    const auto length = static_cast<std::uint64_t>(bytes.size());
    std::array<std::uint64_t, kLanes> lanes{kPrime1 + kPrime2, kPrime2, kPrime3, kPrime3 - kPrime1};
    std::size_t offset = 0;
    for (; offset + kStripe <= bytes.size(); offset += kStripe) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            lanes[lane] = mixWord(lanes[lane], wordAt(bytes, offset + lane * sizeof(std::uint64_t)));
        }
    }
    std::uint64_t hash = kPrime3 ^ (length * kPrime1);
    for (const std::uint64_t lane : lanes) {
        hash = mixWord(hash, lane);
    }
    for (; offset + sizeof(std::uint64_t) <= bytes.size(); offset += sizeof(std::uint64_t)) {
        hash = mixWord(hash, wordAt(bytes, offset));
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
