#pragma once

#include "common/inifile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ts {

// config.dat in the data folder: the keys both deliverables share, each with the default its readers use.
// Range checks belong to the callers, which treat out-of-range values differently.
class SettingsFile {
public:
    static constexpr const char* kFileName = "config.dat";
    static constexpr const char* kSection = "Settings";

    static constexpr const char* kLanguage = "lang";
    static constexpr const char* kInfo = "Info";
    static constexpr const char* kIconCount = "ICount";
    static constexpr const char* kOpacity = "OPACITY";
    static constexpr const char* kEditorShown = "ts_edit_show_";
    static constexpr const char* kQuickHotkey = "Hot_oha_hot";
    static constexpr const char* kStandardHotkey = "hot_oha_hot_std";
    static constexpr const char* kStandardUrl = "STD_URL";
    static constexpr const char* kStandardCoding = "STD_CODING";
    static constexpr const char* kStandardTitle = "STD_URL_TITLE";

    static constexpr int kDefaultIconCount = 5;
    static constexpr int kMinIconCount = 5;
    static constexpr int kMaxIconCount = 20;
    static constexpr int kDefaultOpacity = 100;
    static constexpr int kMinOpacity = 10;
    static constexpr int kMaxOpacity = 100;
    static constexpr const char* kMissingText = "ERROR";
    static constexpr const char* kNoStandardTitle = "n/a";

    // dataFolder ends with a path delimiter.
    explicit SettingsFile(const std::string& dataFolder);

    const IniFile& ini() const { return m_ini; }

    // Only present keys count; the start language falls back to the system language otherwise.
    std::optional<std::int32_t> storedLanguage() const;
    std::int32_t language() const;
    void setLanguage(std::int32_t index) const;

    bool infoHidden() const;
    void setInfoHidden() const;

    std::int32_t iconCount() const;
    void setIconCount(std::int32_t count) const;
    std::int32_t opacity() const;
    void setOpacity(std::int32_t percent) const;
    std::int32_t editorShownValue() const;
    bool editorShown() const { return editorShownValue() == 1; }
    void setEditorShown(bool shown) const;

    std::string quickHotkeyText() const;
    void setQuickHotkeyText(const std::string& text) const;
    std::string standardHotkeyText() const;
    void setStandardHotkeyText(const std::string& text) const;

    // Trimmed; "ERROR" when missing.
    std::string standardUrl() const;
    std::string standardCoding() const;
    std::string standardTitle() const;
    void setStandardEngine(const std::string& url, const std::string& coding, const std::string& title) const;

private:
    IniFile m_ini;
};

} // namespace ts
