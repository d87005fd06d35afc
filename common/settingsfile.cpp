/*
 * Gives each shared setting a typed getter and setter over one IniFile. Getters read the file anew
 * and supply the key's default; setters rewrite the file and let WriteError through to the caller.
 * Numbers pass unchecked both ways, so a stored icon count of 500 comes back as 500.
 */
#include "common/settingsfile.h"

#include "common/shortcuttext.h"
#include "common/textcodec.h"

namespace ts {

SettingsFile::SettingsFile(const std::string& dataFolder) : m_ini(dataFolder + kFileName) {}

// Tells a missing key from a stored 0, which language() alone cannot. A key that is present but
// holds no number still counts as stored and gives 0.
std::optional<std::int32_t> SettingsFile::storedLanguage() const
{
    if (!m_ini.hasKey(kSection, kLanguage)) {
        return std::nullopt;
    }
    return language();
}

std::int32_t SettingsFile::language() const
{
    return m_ini.readInteger(kSection, kLanguage, 0);
}

void SettingsFile::setLanguage(std::int32_t index) const
{
    m_ini.writeInteger(kSection, kLanguage, index);
}

bool SettingsFile::infoHidden() const
{
    return m_ini.readBool(kSection, kInfo, false);
}

void SettingsFile::setInfoHidden() const
{
    m_ini.writeBool(kSection, kInfo, true);
}

std::int32_t SettingsFile::iconCount() const
{
    return m_ini.readInteger(kSection, kIconCount, kDefaultIconCount);
}

void SettingsFile::setIconCount(std::int32_t count) const
{
    m_ini.writeInteger(kSection, kIconCount, count);
}

std::int32_t SettingsFile::opacity() const
{
    return m_ini.readInteger(kSection, kOpacity, kDefaultOpacity);
}

void SettingsFile::setOpacity(std::int32_t percent) const
{
    m_ini.writeInteger(kSection, kOpacity, percent);
}

// Returns the number itself, not a bool: editorShown() accepts only 1, while readBool would also
// take 2 as true.
std::int32_t SettingsFile::editorShownValue() const
{
    return m_ini.readInteger(kSection, kEditorShown, 0);
}

void SettingsFile::setEditorShown(bool shown) const
{
    m_ini.writeBool(kSection, kEditorShown, shown);
}

std::string SettingsFile::quickHotkeyText() const
{
    // The default is built without a key lookup, so its key must be one that virtualKeyName knows
    // by itself; otherwise the default is empty.
    return m_ini.readText(kSection, kQuickHotkey, shortcutToText(keys::kDefaultQuickSearch));
}

void SettingsFile::setQuickHotkeyText(const std::string& text) const
{
    m_ini.writeText(kSection, kQuickHotkey, text);
}

std::string SettingsFile::standardHotkeyText() const
{
    return m_ini.readText(kSection, kStandardHotkey, shortcutToText(keys::kDefaultStandardSearch));
}

void SettingsFile::setStandardHotkeyText(const std::string& text) const
{
    m_ini.writeText(kSection, kStandardHotkey, text);
}

std::string SettingsFile::standardUrl() const
{
    // trimControl runs after the quotes are off, so blanks inside them go too. A key that is
    // present but empty gives "", not the missing text.
    return std::string(text::trimControl(m_ini.readText(kSection, kStandardUrl, kMissingText)));
}

std::string SettingsFile::standardCoding() const
{
    return std::string(text::trimControl(m_ini.readText(kSection, kStandardCoding, kMissingText)));
}

std::string SettingsFile::standardTitle() const
{
    // Not trimmed further: blanks inside the quotes belong to the title.
    return m_ini.readText(kSection, kStandardTitle, kNoStandardTitle);
}

// The three keys are one copy of an engine; one write keeps them from ever standing half updated.
void SettingsFile::setStandardEngine(const std::string& url, const std::string& coding, const std::string& title) const
{
    IniDocument doc = m_ini.loadForUpdate();
    // The reference points into doc, so add or remove no section before the last setValue.
    IniSection& section = doc.ensureSection(kSection);
    section.setValue(kStandardUrl, url);
    section.setValue(kStandardCoding, coding);
    section.setValue(kStandardTitle, title);
    m_ini.save(doc);
}

} // namespace ts
