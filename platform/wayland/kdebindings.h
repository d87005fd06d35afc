#pragma once

#include "platform/desktopbindings.h"

#include <QObject>
#include <QStringList>
#include <array>

namespace ts::platform {

// KDE's global shortcuts: kglobalaccel keeps them for a component named "tapseek" and tells this process of a
// press over the session bus, so no command is started. A combination another component holds is refused by
// kglobalaccel itself.
class KdeBindings final : public QObject, public DesktopBindings {
    Q_OBJECT

public:
    KdeBindings();
    ~KdeBindings() override;

    // Whether kglobalaccel runs on the session bus, or would be started by it.
    static bool reachable();

    Place place() const override { return Place::Kde; }
    bool bind(Search search, KeyCombination combination) override;
    void unbind(Search search) override;
    void removeLeftovers() override;
    // "Component: action" in the names the shortcut settings show.
    QString holder(KeyCombination combination) const override;
    void setPressHandler(PressHandler handler) override { m_onPress = std::move(handler); }

    static QStringList actionId(Search search);

private slots:
    void onShortcutPressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    void listenForPresses();

    PressHandler m_onPress;
    std::array<bool, 2> m_bound{};
    bool m_listening = false;
};

} // namespace ts::platform
