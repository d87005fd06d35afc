#pragma once

#include "platform/desktopbindings.h"

#include <QString>
#include <array>

namespace ts::platform {

// sway's run-time bindings through swaymsg. sway does not say which bindings it holds, so the configuration it
// read decides: a combination the configuration binds is left alone, and one it binds to our own command (the
// line shown on the settings page, put there by the user) counts as bound without a run-time binding.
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

private:
    enum class Configured { No, Ours, Others };
    Configured configured(const QString& keys, const QString& command) const;
    QString bindingCommand(const QString& keys, Search search) const;

    QString m_executable;
    QString m_swaymsg;
    // The keys of the run-time binding written for each search; empty for none.
    std::array<QString, 2> m_bound;
};

} // namespace ts::platform
