// Plugin packages arrive from other people. An import reads bytes into a temporary data folder: a refusal must
// leave the catalogue and the pictures as they were, a success must add one engine and its picture and write
// nothing outside the data folder, and what it adds must be what a stranger may add: an http or https search
// address, a title that shows as it is and reads back as stored, a picture named ".png" holding what the picture
// conversion gave. Half the inputs are raw bytes, half packages built from fuzzed contents, so that the
// description rules behind the archive are reached too.
#include "catalogue/cataloguefile.h"
#include "catalogue/packagepassword.h"
#include "catalogue/pluginpackage.h"
#include "catalogue/titlefilter.h"
#include "common/wholefile.h"
#include "common/writeerror.h"
#include "fuzzfolder.h"
#include "quicksearch/searchurl.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using ts::fuzz::check;

constexpr const char* kCatalogue = "[Google]\r\nURL=https://www.google.com/search?q=[KEY]\r\nStatus=1\r\n"
                                   "PIC=Google.png\r\nCODING=UTF-8\r\n";

const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
const std::string kConverted = kPngSignature + "converted";

// The image readers are not fuzzed here: this stand-in takes a picture that starts with the PNG signature and
// refuses anything else, so that both the refusal and the store are reached.
std::optional<std::string> convertedPicture(const std::string& bytes)
{
    return bytes.compare(0, kPngSignature.size(), kPngSignature) == 0 ? std::optional<std::string>(kConverted)
                                                                      : std::nullopt;
}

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
        result = ts::package::importPackage(dataFolder, folder.file("in.tsc"), password, convertedPicture);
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
    const std::string& name = *added.picture;
    check(name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0, "the picture's name ends in .png", name);
    check(ts::readWholeFile(dataFolder + "s_img/" + name) == kConverted, "the picture is stored as converted", name);
    check(added.url.has_value() && ts::search::isWebSearchTemplate(*added.url), "the address is a web search",
          added.url.value_or(""));
    check(ts::filterTitle(added.title) == added.title && !ts::hasHiddenCharacter(added.title),
          "the title passes the title filter", added.title);
    check(ts::CatalogueFile::sectionTitle(added.title) == added.title, "the title is stored as it reads back",
          added.title);
    check(result.message.prefix == added.title, "the message names the engine as it is stored", added.title);
    return 0;
}
