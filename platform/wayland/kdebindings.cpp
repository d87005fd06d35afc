#include "platform/wayland/kdebindings.h"

#include "platform/virtualkeytable.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QList>

namespace ts::platform {
namespace {

const QString kService = QStringLiteral("org.kde.kglobalaccel");
const QString kPath = QStringLiteral("/kglobalaccel");
const QString kInterface = QStringLiteral("org.kde.KGlobalAccel");
const QString kComponentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString kComponent = QStringLiteral("tapseek");
const QString kQuickAction = QStringLiteral("quick-search");
const QString kStandardAction = QStringLiteral("standard-search");
// kglobalaccel's flags: the key is what the user chose now, not one to be taken from its stored settings.
constexpr uint kSetPresent = 2;
constexpr uint kNoAutoloading = 4;

std::size_t slot(DesktopBindings::Search search)
{
    return search == DesktopBindings::Search::Quick ? 0 : 1;
}

// kglobalaccel keeps keys as Qt's combined integers: modifiers and key in one.
int qtCombinedKey(KeyCombination combination)
{
    const int key = qtKeyForVirtualKey(static_cast<std::uint8_t>(combination & 0xff));
    if (key == 0) {
        return 0;
    }
    int modifiers = 0;
    modifiers |= (combination & keys::kShift) != 0 ? int(Qt::ShiftModifier) : 0;
    modifiers |= (combination & keys::kCtrl) != 0 ? int(Qt::ControlModifier) : 0;
    modifiers |= (combination & keys::kAlt) != 0 ? int(Qt::AltModifier) : 0;
    return modifiers | key;
}

QDBusMessage call(const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message);
}

QList<int> setShortcut(const QStringList& action, const QList<int>& keys)
{
    const QDBusReply<QList<int>> reply =
        call(QStringLiteral("setShortcut"), {action, QVariant::fromValue(keys), kSetPresent | kNoAutoloading});
    return reply.isValid() ? reply.value() : QList<int>();
}

} // namespace

KdeBindings::KdeBindings() = default;

KdeBindings::~KdeBindings()
{
    unbind(Search::Quick);
    unbind(Search::Standard);
}

bool KdeBindings::reachable()
{
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (bus == nullptr) {
        return false;
    }
    return bus->isServiceRegistered(kService).value() || bus->activatableServiceNames().value().contains(kService);
}

QStringList KdeBindings::actionId(Search search)
{
    return search == Search::Quick
               ? QStringList{kComponent, kQuickAction, QStringLiteral("Tapseek"), QStringLiteral("Quick search")}
               : QStringList{kComponent, kStandardAction, QStringLiteral("Tapseek"), QStringLiteral("Standard search")};
}

bool KdeBindings::bind(Search search, KeyCombination combination)
{
    unbind(search);
    const int key = qtCombinedKey(combination);
    if (key == 0) {
        return false;
    }
    const QStringList action = actionId(search);
    if (call(QStringLiteral("doRegister"), {action}).type() == QDBusMessage::ErrorMessage) {
        return false;
    }
    // kglobalaccel answers with the keys it gave the action: none when another component holds the key.
    m_bound.at(slot(search)) = true;
    if (setShortcut(action, {key}) != QList<int>{key}) {
        unbind(search);
        return false;
    }
    listenForPresses();
    return true;
}

// kglobalaccel names the holder of a key by the action's id: component and action, each as a unique name and as
// the one the user reads.
QString KdeBindings::holder(KeyCombination combination) const
{
    const int key = qtCombinedKey(combination);
    if (key == 0) {
        return QString();
    }
    const QDBusReply<QStringList> reply = call(QStringLiteral("action"), {key});
    if (!reply.isValid() || reply.value().size() < 2 || reply.value().at(0) == kComponent) {
        return QString();
    }
    const QStringList& id = reply.value();
    const bool friendly = id.size() >= 4 && !id.at(2).isEmpty() && !id.at(3).isEmpty();
    return friendly ? id.at(2) + QStringLiteral(": ") + id.at(3) : id.at(0) + QStringLiteral(": ") + id.at(1);
}

// The component and its actions are Tapseek's own, so whatever of them kglobalaccel still holds is a leftover.
void KdeBindings::removeLeftovers()
{
    for (const Search search : {Search::Quick, Search::Standard}) {
        if (!m_bound.at(slot(search))) {
            m_bound.at(slot(search)) = true;
            unbind(search);
        }
    }
}

// Unregistered, the action leaves nothing behind in the user's shortcut settings.
void KdeBindings::unbind(Search search)
{
    if (!m_bound.at(slot(search))) {
        return;
    }
    m_bound.at(slot(search)) = false;
    const QStringList action = actionId(search);
    setShortcut(action, {});
    call(QStringLiteral("unregister"), {action.at(0), action.at(1)});
}

// The component's object exists once it has an action, so the signal is connected after the first one.
void KdeBindings::listenForPresses()
{
    if (m_listening) {
        return;
    }
    const QDBusReply<QDBusObjectPath> component = call(QStringLiteral("getComponent"), {kComponent});
    if (!component.isValid()) {
        return;
    }
    m_listening = QDBusConnection::sessionBus().connect(kService, component.value().path(), kComponentInterface,
                                                        QStringLiteral("globalShortcutPressed"), this,
                                                        SLOT(onShortcutPressed(QString, QString, qlonglong)));
}

void KdeBindings::onShortcutPressed(const QString& component, const QString& action, qlonglong timestamp)
{
    static_cast<void>(timestamp);
    if (component != kComponent || !m_onPress) {
        return;
    }
    if (action == kQuickAction) {
        m_onPress(Search::Quick);
    } else if (action == kStandardAction) {
        m_onPress(Search::Standard);
    }
}

} // namespace ts::platform
