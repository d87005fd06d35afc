// The profile-style reader behind config.dat, se_data.dat and the language files: any bytes must parse, the text
// written back must be stable, a written value must read back, and the file readers must agree with the document.
#include "common/inidocument.h"
#include "common/inifile.h"
#include "common/settingsfile.h"
#include "common/textcodec.h"
#include "fuzzfolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using ts::fuzz::check;

std::string oneLine(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return out;
}

// A value to write: the first line of the input, so the fuzzer controls quotes, blanks and stray CRs.
std::string_view valueFrom(std::string_view text)
{
    return text.substr(0, text.find('\n'));
}

void checkDocument(const ts::IniDocument& document)
{
    for (const ts::IniSection& section : document.sections()) {
        const ts::IniSection* found = document.findSection(section.name());
        check(found != nullptr, "every section is found by its name");
        check(ts::text::equalsNoCase(found->name(), section.name()), "the section found has that name");
        for (const std::string& key : section.keys()) {
            const auto raw = section.rawValue(key);
            check(raw.has_value(), "every listed key has a value", key);
            const std::string value = ts::IniFile::profileValue(*raw);
            check(ts::text::charCount(value) <= ts::IniFile::kMaxValueChars, "values are cut to 2047 characters");
            check(ts::text::isValidUtf8(value), "values stay UTF-8", value);
            (void)ts::IniFile::parseInteger(value);
        }
    }
}

// Carriage returns at a line end are not compared: a line that ends in several of them loses one each time
// a file with LF line ends is read, which only ever shortens a value by a CR.
std::string withoutLineEndCrs(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            while (!out.empty() && out.back() == '\r') {
                out.pop_back();
            }
        }
        out += c;
    }
    return out;
}

void checkStableText(const ts::IniDocument& document)
{
    const std::string once = document.toText();
    const ts::IniDocument again = ts::IniDocument::fromText(once);
    check(withoutLineEndCrs(again.toText()) == withoutLineEndCrs(once), "text written and read again is the same");
    check(again.sections().size() == document.sections().size(), "written text keeps the sections");
}

void checkWrittenValue(ts::IniDocument document, std::string_view value)
{
    document.ensureSection(ts::SettingsFile::kSection).setValue(ts::SettingsFile::kStandardUrl, value);
    const ts::IniDocument reread = ts::IniDocument::fromText(document.toText());
    const ts::IniSection* section = reread.findSection(ts::SettingsFile::kSection);
    check(section != nullptr, "a written section is read back");
    const auto raw = section->rawValue(ts::SettingsFile::kStandardUrl);
    check(raw.has_value() && *raw == oneLine(value), "a written value is read back as one line", value);
}

// The file readers must give what the document holds, by the profile rules.
void checkFileReads(const ts::IniDocument& document, std::string_view bytes)
{
    const auto& folder = ts::fuzz::processFolder();
    folder.put(ts::SettingsFile::kFileName, bytes);
    const ts::SettingsFile settings(folder.path());
    const ts::IniFile& file = settings.ini();
    const ts::IniSection* section = document.findSection(ts::SettingsFile::kSection);
    if (section != nullptr) {
        // Every read parses the whole file again; a few keys show agreement without slowing the fuzzer down.
        std::vector<std::string> keys = section->keys();
        keys.resize(std::min<std::size_t>(keys.size(), 6));
        for (const std::string& key : keys) {
            const std::string expected = ts::IniFile::profileValue(*section->rawValue(key));
            check(file.readText(ts::SettingsFile::kSection, key, "\x01") == expected, "readText agrees", key);
            const auto number = ts::IniFile::parseInteger(expected);
            check(file.readInteger(ts::SettingsFile::kSection, key, -7) == number.value_or(-7), "readInteger agrees",
                  key);
        }
    }
    (void)settings.storedLanguage();
    (void)settings.iconCount();
    (void)settings.opacity();
    (void)settings.editorShown();
    (void)settings.infoHidden();
    (void)settings.quickHotkeyText();
    (void)settings.standardHotkeyText();
    (void)settings.standardUrl();
    (void)settings.standardCoding();
    (void)settings.standardTitle();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = ts::fuzz::bytesOf(data, size);
    const std::string text = ts::text::decodeFileText(bytes);
    check(ts::text::isValidUtf8(text), "file text is decoded to UTF-8");

    const ts::IniDocument document = ts::IniDocument::fromText(text);
    checkDocument(document);
    checkStableText(document);
    checkWrittenValue(document, valueFrom(text));
    checkFileReads(document, bytes);

    ts::IniDocument edited = document;
    if (!document.sections().empty()) {
        const std::string first = document.sections().front().name();
        edited.renameSection(first, valueFrom(text));
        edited.removeSection(valueFrom(text));
        checkStableText(edited);
    }
    return 0;
}
