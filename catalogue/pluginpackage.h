#pragma once

#include "catalogue/usermessage.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Plugin packages: one engine's description and picture in an encrypted ZIP archive whose first two bytes are
// "TS" instead of "PK". Everything is built and read in memory; the package file is written whole, so no
// half-written package and no plain ZIP ever stands on disk, and an import reads the file without changing it.
namespace ts::package {

inline constexpr const char* kExtension = ".tsc";
inline constexpr const char* kSignature = "TS";
inline constexpr const char* kComment = "by Tapseek - M.O.Tervane";
inline constexpr const char* kIconEntry = "icon.png";
inline constexpr const char* kDescriptionEntry = "data.dat";
inline constexpr const char* kDescriptionSection = "DATA";
inline constexpr const char* kNameKey = "Name";
// Written only for an engine with keywords; a package without it imports as one from before keywords did.
inline constexpr const char* kKeywordsKey = "Keywords";
// What package creation writes for a key the engine lacks.
inline constexpr const char* kMissingValue = "error";

// Declared sizes can lie, so these caps also hold while an entry is read.
inline constexpr std::size_t kMaxIconBytes = 512 * 1024;
inline constexpr std::size_t kMaxDescriptionBytes = 16 * 1024;
inline constexpr std::size_t kMaxPackageBytes = 4 * 1024 * 1024;

// The archive could not be built.
class PackageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ArchiveEntry {
    std::string name;
    std::string bytes;
    bool encrypted = true;
};

// Every entry compressed with Deflate at level 9 and, when asked, encrypted with the traditional PKWARE method.
// Returns the archive with "TS" in place of "PK". Throws PackageError.
std::string buildPackage(const std::vector<ArchiveEntry>& entries, std::string_view comment,
                         const std::string& password);

// data.dat: section DATA with URL, PIC and Name in this order, then Keywords when there are any.
std::string descriptionText(const std::string& url, const std::string& picture, const std::string& title,
                            const std::string& keywords = {});

struct Result {
    bool succeeded = false;
    UserMessage message; // what to show, on success too
};

// The command of "Plugin zur Weitergabe erstellen" after the folder was chosen: writes targetFolder/title.tsc, where
// only the last part of a title with "/" or "\\" names the file, so that nothing is written outside the folder.
// A missing or oversized picture, or an archive that cannot be built, gives its message and writes nothing.
// Throws WriteError when the file cannot be written.
Result createPackage(const std::string& dataFolder, const std::string& title, const std::string& targetFolder,
                     const std::string& password);

// The picture of a package as it is to be stored: PNG bytes, or nothing when the package's picture is unusable.
// The archive rules need no image library; the caller brings the decoder (pictures::pngOfPicture).
using PictureToPng = std::function<std::optional<std::string>(const std::string& bytes)>;

// Adds the engine of the package at the end of the catalogue, enabled, and its picture, converted by toPng, under
// its PIC name with ".png" in place of any other extension (an existing picture of that name stays and becomes
// the engine's). Packages come from other people, so the description must name the engine in a title that shows
// as it is and passes the title filter, give an http or https address with "[KEY]" and a picture name, and the
// picture must convert. Keywords that an engine of the catalogue holds already are left out. A refusal leaves the
// catalogue and the pictures folder as they were and gives the message to show; the archive's own error texts never
// reach it. Throws WriteError when the catalogue cannot be written, after undoing what was written.
Result importPackage(const std::string& dataFolder, const std::string& packagePath, const std::string& password,
                     const PictureToPng& toPng);

} // namespace ts::package
