// Both message lookups read a language file that may come from anywhere; the settings file chooses it for the
// library. The steps after reading (finishMessage) must leave no line-break marker behind.
#include "common/textcodec.h"
#include "fuzzfolder.h"
#include "language/messagelookup.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

using ts::fuzz::check;

// A result equal to the fallback passes unchecked, because the fallback is fuzzed as well and may
// itself hold "~~" or "*|*".
void checkFinished(const std::string& result, std::string_view fallback, std::string_view where)
{
    if (result == fallback) {
        return;
    }
    check(result.find("~~") == std::string::npos, "no \"~~\" is left", where);
    check(result.find("*|*") == std::string::npos, "no \"*|*\" is left", where);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string key = input.ConsumeRandomLengthString(48);
    const std::string fallback = input.ConsumeRandomLengthString(32);
    const int languageIndex = input.ConsumeIntegralInRange<int>(-2, 2);
    // Has to come last: it takes everything the earlier calls left over, so any value drawn after
    // it would get no data.
    const std::string fileBytes = input.ConsumeRemainingBytesAsString();

    const std::string finished = ts::language::finishMessage(fileBytes, fallback);
    checkFinished(finished, fallback, "finishMessage");

    const auto& folder = ts::fuzz::processFolder();
    // Both language files receive the same bytes, so the fuzzed content is read whichever of the
    // two the index selects.
    folder.put(ts::language::kGermanFile, fileBytes);
    folder.put(ts::language::kEnglishFile, fileBytes);
    // lookupLibraryMessage takes no index, only folders, so the index has to reach it through this
    // file.
    folder.put("config.dat", "[Settings]\nlang=" + std::to_string(languageIndex) + "\n");

    const std::string path = ts::language::languageFilePath(folder.path(), languageIndex);
    const std::string program = ts::language::lookupMessage(path, fallback, key);
    checkFinished(program, fallback, "lookupMessage");
    // The fallback consists of raw fuzzed bytes that need not be UTF-8, hence the second
    // condition; only text taken from the file has to be valid.
    check(ts::text::isValidUtf8(program) || program == fallback, "file texts come out as UTF-8");

    const std::string library = ts::language::lookupLibraryMessage(fallback, key, folder.path(), folder.path());
    checkFinished(library, fallback, "lookupLibraryMessage");
    check(ts::text::isValidUtf8(library) || library == fallback, "file texts come out as UTF-8");

    // A file that cannot be read gives the fallback.
    check(ts::language::lookupMessage(folder.file("missing.tsl"), fallback, key) == fallback, "missing file");
    return 0;
}
