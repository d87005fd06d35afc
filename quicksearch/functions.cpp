/*
 * Helpers around the popup: they translate its controls, check picture files, shorten search texts
 * and open addresses. Translation runs from the language number in the settings to that language's
 * file, whose popup section becomes entries that are applied to the component table one by one. A
 * cut search text and a failed opening are both reported through showLibraryMessage(), which holds
 * up the caller until the box is closed.
 */
#include "functions.h"

#include "addressopener.h"
#include "componenttable.h"
#include "foregroundmessagebox.h"
#include "inifile.h"
#include "messagekeys.h"
#include "messagelookup.h"
#include "platform.h"
#include "qtext.h"
#include "searchurl.h"
#include "selection.h"
#include "settingsfile.h"

#include <array>
#include <fstream>

namespace ts::quicksearch {
namespace {

// Long enough for any owner that is alive, short enough that a hung one is not noticed.
constexpr std::chrono::milliseconds kSelectionDeadline{300};

constexpr const char* kPopupSection = "ts_form";

std::string replaceAll(std::string text, std::string_view from, std::string_view to)
{
    // The search resumes behind the inserted text, so a replacement is never replaced again;
    // `from` must not be empty. With "~~" as `from`, "a~~~b" keeps its third tilde.
    for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

} // namespace

QString readClipboardText(platform::Selection& selection)
{
    return selection.markedText(kSelectionDeadline);
}

bool isPngFile(const std::string& path)
{
    static constexpr std::array<unsigned char, 8> kSignature{137, 80, 78, 71, 13, 10, 26, 10};
    std::ifstream file(path, std::ios::binary);
    std::array<char, 8> head{};
    // A file that is missing or shorter than the signature fails here and counts as no PNG. What
    // follows the signature is not checked.
    if (!file.read(head.data(), head.size())) {
        return false;
    }
    for (std::size_t i = 0; i < head.size(); ++i) {
        // Where char is signed, 137 would read as a negative number and never match without the
        // cast.
        if (static_cast<unsigned char>(head[i]) != kSignature[i]) {
            return false;
        }
    }
    return true;
}

std::vector<TranslationEntry> popupTranslationEntries(const std::string& dataFolder, const std::string& programFolder,
                                                      const std::string& settingsFileName)
{
    // The names are joined as they are, so the folder must end with its separator.
    const IniFile settings(dataFolder + settingsFileName);
    const int index = settings.readInteger(SettingsFile::kSection, SettingsFile::kLanguage, 0);
    const IniDocument document = IniFile(language::languageFilePath(programFolder, index)).load();
    const IniSection* section = document.findSection(kPopupSection);
    std::vector<TranslationEntry> entries;
    if (section == nullptr) {
        return entries;
    }
    for (const std::string& key : section->keys()) {
        const std::string value = IniFile::profileValue(section->rawValue(key).value_or(std::string_view()));
        // The first dot splits the key: "Label1.Font.Name" gives the component "Label1" and the
        // property "Font.Name".
        const auto dot = key.find('.');
        // A key without a component would name the popup's own property, which the library never sets.
        if (value.empty() || dot == std::string::npos || dot == 0) {
            continue;
        }
        entries.push_back({key.substr(0, dot), key.substr(dot + 1), replaceAll(value, "~~", "\r\n")});
    }
    return entries;
}

void translatePopup(const std::string& dataFolder, const std::string& programFolder,
                    const std::string& settingsFileName, const ComponentTable& components)
{
    for (const TranslationEntry& entry : popupTranslationEntries(dataFolder, programFolder, settingsFileName)) {
        components.setText(entry.component, entry.property, windowText(entry.value));
    }
}

std::string libraryMessage(const CallContext& context, const language::MessageKey& message)
{
    // Reads the language from the default settings file, whereas the popup's translation takes the
    // file name from its caller.
    return language::lookupLibraryMessage(message.builtIn, message.key, context.dataFolder, context.programFolder,
                                          SettingsFile::kFileName);
}

void showLibraryMessage(const CallContext& context, const language::MessageKey& message,
                        platform::WindowSystem& windows)
{
    ForegroundMessageBox box(windowText(libraryMessage(context, message)), windows);
    box.exec();
}

std::string limitedSearchText(const CallContext& context, platform::WindowSystem& windows, std::string_view text)
{
    search::LimitedText limited = search::limitSearchText(text);
    if (limited.cut) {
        showLibraryMessage(context, language::kSearchTextCut, windows);
    }
    // A member is not moved out by a plain return; without std::move the text would be copied.
    return std::move(limited.text);
}

void openInBrowser(const CallContext& context, platform::Platform& platform, const std::string& address)
{
    if (!platform.opener->open(toQString(address))) {
        showLibraryMessage(context, language::kOpenerFailed, *platform.windows);
    }
}

} // namespace ts::quicksearch
