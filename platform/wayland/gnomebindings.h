#pragma once

#include "platform/desktopbindings.h"

#include <QByteArrayList>
#include <QString>
#include <array>
#include <optional>

namespace ts::platform {

// GNOME's custom shortcuts (the keyboard settings' "Custom Shortcuts", run by gsd-media-keys), written with
// gsettings. Tapseek's two live under paths of their own (…/custom-keybindings/tapseek-quick/ and
// tapseek-standard/), so the list of custom shortcuts gains and loses only those two entries.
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

    static QString bindingPath(Search search);

private:
    std::optional<QByteArrayList> pathList() const;
    bool setPathList(const QByteArrayList& paths) const;
    bool setKey(const QString& path, const char* key, const QString& value) const;

    QString m_executable;
    QString m_gsettings;
    std::array<bool, 2> m_bound{};
};

} // namespace ts::platform
