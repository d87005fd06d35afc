#pragma once

#include "platform/desktopbindings.h"
#include "platform/wayland/swayconfiguration.h"

#include <QString>
#include <array>
#include <optional>

namespace ts::platform {

// sway's run-time bindings through swaymsg. sway does not say which bindings it holds, so the configuration it
// read decides (with the files it includes): a combination the configuration binds is left alone, and one it binds
// to our own command (the line shown on the settings page, put there by the user) counts as bound without a
// run-time binding. Bindings other programs made at run time cannot be seen: sway's IPC does not list them.
// A program path that sway cannot hand on exactly (a control character, a name that was not UTF-8) binds no key.
class SwayBindings final : public DesktopBindings {
public:
    explicit SwayBindings(QString executable, QString swaymsg = QStringLiteral("swaymsg"));
    ~SwayBindings() override;

    // Whether sway answers on its socket.
    static bool reachable(const QString& swaymsg = QStringLiteral("swaymsg"));

    Place place() const override { return Place::Sway; }
    bool bind(Search search, KeyCombination combination) override;
    void unbind(Search search) override;
    QString configurationLine(Search search, KeyCombination combination) const override;
    // The command that sway's configuration binds to the combination, as sway keeps it ("exec foot").
    QString holder(KeyCombination combination) const override;

private:
    enum class Configured { No, Ours, Others };
    std::optional<SwayConfiguration> configuration() const;
    static const SwayConfiguration::Binding* bindingOf(const SwayConfiguration& configuration, const QString& keys);
    Configured configured(const QString& keys, const QString& argument) const;
    // What follows "exec": the program's path and the search, in sway's command syntax or that of its
    // configuration file; nothing when the path cannot be written so that sway runs exactly this program.
    std::optional<QString> execArgument(Search search, bool inConfigurationFile) const;

    QString m_executable;
    QString m_swaymsg;
    // The keys of the run-time binding written for each search; empty for none.
    std::array<QString, 2> m_bound;
};

} // namespace ts::platform
