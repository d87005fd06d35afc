#pragma once

#include "platform/desktopbindings.h"

#include <QByteArrayList>
#include <QString>
#include <array>
#include <optional>

namespace ts::platform {

// GNOME's custom shortcuts (the keyboard settings' "Custom Shortcuts", run by gsd-media-keys), written with
// gsettings. Tapseek's two live under paths of their own (…/custom-keybindings/tapseek-quick/ and
// tapseek-standard/), so the list of custom shortcuts gains and loses only those two entries. A combination that
// another custom shortcut or the desktop's own key settings hold is refused: gsd-media-keys would fail to grab it
// and the key would run the other binding.
class GnomeBindings final : public DesktopBindings {
public:
    explicit GnomeBindings(QString executable, QString gsettings = QStringLiteral("gsettings"));
    ~GnomeBindings() override;

    // Whether the settings schema of custom shortcuts is installed and writable.
    bool reachable() const;

    Place place() const override { return Place::Gnome; }
    bool bind(Search search, KeyCombination combination) override;
    void unbind(Search search) override;
    void removeLeftovers() override;
    // The other custom shortcut's name, or the desktop's setting as "schema key".
    QString holder(KeyCombination combination) const override;

    static QString bindingPath(Search search);

private:
    std::optional<QByteArrayList> pathList() const;
    QString customShortcutHolding(const QString& accelerator) const;
    QString settingHolding(const QString& accelerator) const;
    bool setPathList(const QByteArrayList& paths) const;
    bool setKey(const QString& path, const char* key, const QString& value) const;

    QString m_executable;
    QString m_gsettings;
    std::array<bool, 2> m_bound{};
};

} // namespace ts::platform
