// Plugin packages arrive from other people. An import reads bytes into a temporary data folder: a refusal must
// leave the catalogue and the pictures as they were, a success must add one engine and its picture and write
// nothing outside the data folder. Half the inputs are raw bytes, half packages built from fuzzed contents, so
// that the description rules behind the archive are reached too.
#include "cataloguefile.h"
#include "fuzzfolder.h"
#include "packagepassword.h"
#include "pluginpackage.h"
#include "wholefile.h"
#include "writeerror.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

using ts::fuzz::check;

constexpr const char* kCatalogue = "[Google]\r\nURL=https://www.google.com/search?q=[KEY]\r\nStatus=1\r\n"
                                   "PIC=Google.png\r\nCODING=UTF-8\r\n";

std::string builtPackage(FuzzedDataProvider& input, const std::string& password)
{
    const bool encryptIcon = input.ConsumeBool();
    const bool encryptDescription = input.ConsumeBool();
    const bool rightComment = input.ConsumeBool();
    const bool rightIconName = input.ConsumeBool();
    const bool rightDescriptionName = input.ConsumeBool();
    const bool rightPassword = input.ConsumeBool();
    const int flips = input.ConsumeIntegralInRange<int>(0, 3);
    std::vector<std::pair<std::uint16_t, std::uint8_t>> changes;
    for (int i = 0; i < flips; ++i) {
        changes.emplace_back(input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint8_t>());
    }
    const std::string description = input.ConsumeRandomLengthString(1024);
    const std::string iconName = rightIconName ? ts::package::kIconEntry : input.ConsumeRandomLengthString(16);
    const std::string descriptionName =
        rightDescriptionName ? ts::package::kDescriptionEntry : input.ConsumeRandomLengthString(16);
    const std::string comment = rightComment ? ts::package::kComment : input.ConsumeRandomLengthString(40);
    const std::string icon = input.ConsumeRemainingBytesAsString();

    std::string bytes;
    try {
        bytes = ts::package::buildPackage(
            {{iconName, icon, encryptIcon}, {descriptionName, description, encryptDescription}}, comment,
            rightPassword ? password : std::string("other password"));
    } catch (const ts::package::PackageError&) {
        return {};
    }
    for (const auto& [position, value] : changes) {
        bytes[position % bytes.size()] = static_cast<char>(value);
    }
    return bytes;
}

// Every file below the folder, by its path relative to it.
std::vector<std::string> filesBelow(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string password = ts::PackagePassword::builtIn();
    const bool raw = input.ConsumeBool();
    const std::string package = raw ? input.ConsumeRemainingBytesAsString() : builtPackage(input, password);
    if (package.empty()) {
        return 0;
    }

    const auto& folder = ts::fuzz::processFolder();
    std::error_code ec;
    std::filesystem::remove_all(folder.file("data"), ec);
    std::filesystem::create_directory(folder.file("data"));
    const std::string dataFolder = folder.file("data/");
    folder.put("data/se_data.dat", kCatalogue);
    folder.put("in.tsc", package);

    ts::package::Result result;
    bool writeFailed = false;
    try {
        result = ts::package::importPackage(dataFolder, folder.file("in.tsc"), password);
    } catch (const ts::WriteError&) {
        writeFailed = true;
    }

    check(ts::readWholeFile(folder.file("in.tsc")) == package, "the package file stays as it was");
    const std::vector<std::string> files = filesBelow(folder.path());
    if (!result.succeeded) {
        check(ts::readWholeFile(folder.file("data/se_data.dat")) == std::string(kCatalogue),
              writeFailed ? "a failed import leaves the catalogue" : "a refused import leaves the catalogue");
        check(files.size() == 2, "a refused or failed import adds no file");
        return 0;
    }
    const std::vector<ts::SearchEngine> engines = ts::CatalogueFile(dataFolder).load();
    check(engines.size() == 2, "an import adds one engine");
    const ts::SearchEngine& added = engines.back();
    check(added.enabled, "an imported engine is enabled");
    check(added.picture.has_value() && !added.picture->empty(), "an imported engine names its picture");
    check(ts::fileExists(dataFolder + "s_img/" + *added.picture), "the picture is in the pictures folder",
          *added.picture);
    check(files.size() == 3, "an import adds exactly the picture");
    return 0;
}
