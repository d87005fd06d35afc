#pragma once

#include <string>
#include <vector>

namespace ts::quicksearch {

class ComponentTable;

struct TranslationEntry {
    std::string component;
    std::string property;
    std::string value; // "~~" already turned into CR LF
};

// The entries of section "ts_form" of the language file that key "lang" of the settings file selects, in file
// order, without empty values and without keys that name no component.
std::vector<TranslationEntry> popupTranslationEntries(const std::string& dataFolder, const std::string& programFolder,
                                                      const std::string& settingsFileName);

// Puts those texts into the popup's components; names that match nothing are passed over.
void translatePopup(const std::string& dataFolder, const std::string& programFolder,
                    const std::string& settingsFileName, const ComponentTable& components);

} // namespace ts::quicksearch
