/*
 * Supplies the password for plugin packages: the one set in the data folder when it is a valid
 * hexadecimal text, the built-in bytes otherwise. fromHex answers every malformed setting with an
 * empty text, so forDataFolder needs a single test to fall back, and a missing key, read as "",
 * takes the same path.
 */
#include "catalogue/packagepassword.h"

#include "common/inifile.h"
#include "common/settingsfile.h"

#include <array>

namespace ts {
namespace {

// Bytes 01 to FF only, mostly outside printable ASCII. Changing one byte makes every existing package unreadable.
constexpr std::array<unsigned char, 63> kBuiltIn{
    0xD4, 0x64, 0x0C, 0xE2, 0xDD, 0x55, 0xD9, 0xF9, 0xB8, 0x30, 0x99, 0xB3, 0xED, 0x54, 0x5A, 0xB4,
    0x0E, 0x0F, 0xFA, 0x66, 0xDD, 0x6F, 0x43, 0xFF, 0xD7, 0xD4, 0xC9, 0x7D, 0x27, 0x8A, 0x9E, 0x22,
    0xF2, 0x3B, 0x5E, 0xB4, 0x64, 0xD3, 0x2D, 0x97, 0xAC, 0x30, 0xF9, 0x59, 0x8C, 0xE5, 0xF3, 0x10,
    0xE9, 0x1E, 0xEF, 0x54, 0xA2, 0xA6, 0x79, 0xEA, 0xB1, 0x1E, 0xC6, 0xA8, 0x54, 0x47, 0xD4,
};

// Takes digits in either case; -1 marks any other character, so that 0 stays a real digit.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::string PackagePassword::builtIn()
{
    return std::string(kBuiltIn.begin(), kBuiltIn.end());
}

std::string PackagePassword::fromHex(const std::string& hex)
{
    if (hex.empty() || hex.size() % 2 != 0) {
        return {};
    }
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        // Only the pair "00" is refused for its value; "0a" and "a0" pass as 10 and 160. One bad
        // pair drops the whole text, not just that byte.
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return {};
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string PackagePassword::forDataFolder(const std::string& dataFolder)
{
    const IniFile settings(dataFolder + SettingsFile::kFileName);
    const std::string configured = fromHex(settings.readText(SettingsFile::kSection, kSettingKey, ""));
    return configured.empty() ? builtIn() : configured;
}

} // namespace ts
