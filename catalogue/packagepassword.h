#pragma once

#include <string>

namespace ts {

// The password of plugin packages. Packages only pass between installations that use the same one, so the
// built-in value is the same everywhere; a distributor may set another in config.dat, section Settings, key
// "PackagePasswordHex": two hexadecimal digits per byte, no byte 00 (libzip takes the password as a C string).
// A value that breaks these rules is ignored. The password is never logged or shown.
class PackagePassword final {
public:
    static constexpr const char* kSettingKey = "PackagePasswordHex";

    // The built-in 63 bytes.
    static std::string builtIn();
    // dataFolder ends with a path delimiter.
    static std::string forDataFolder(const std::string& dataFolder);
    // The bytes of a hexadecimal text, or an empty text when it is no valid password.
    static std::string fromHex(const std::string& hex);
};

} // namespace ts
