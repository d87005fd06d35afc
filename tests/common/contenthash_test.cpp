#include "common/filestamp.h"

#include <gtest/gtest.h>
#include <string>

namespace ts {
namespace {

std::string sample(std::size_t length)
{
    std::string bytes(length, '\0');
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<char>(i * 37 + 11);
    }
    return bytes;
}

// Every length from empty to past three 32-byte stripes, a change of any one byte anywhere: in a stripe's lanes,
// in the 8-byte words after the stripes and in the last few bytes.
TEST(ContentHash, ChangingAnyOneByteChangesTheHash)
{
    for (std::size_t length = 1; length <= 104; ++length) {
        const std::string original = sample(length);
        const std::uint64_t hash = contentHash(original);
        EXPECT_EQ(contentHash(sample(length)), hash);
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = original;
            changed[at] = static_cast<char>(changed[at] ^ 0x01);
            EXPECT_NE(contentHash(changed), hash) << "length " << length << ", byte " << at;
        }
    }
}

// Zero bytes at the end must count: a cut-off tail padded with zeros is not the same content.
TEST(ContentHash, TrailingZerosCount)
{
    for (std::size_t length = 0; length <= 70; ++length) {
        const std::string bytes = sample(length);
        EXPECT_NE(contentHash(bytes), contentHash(bytes + std::string(1, '\0'))) << length;
    }
}

} // namespace
} // namespace ts
