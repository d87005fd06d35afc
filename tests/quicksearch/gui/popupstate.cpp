/*
 * Looks up widgets and their geometry in the probe's JSON; a missing name or key gives an empty
 * object and then the invalid zero rectangle, not an error.
 */
#include "popupstate.h"

#include <QJsonArray>
#include <QString>

namespace ts::test {

QJsonObject PopupState::widget(const QJsonObject& state, const char* name)
{
    return state[QString::fromUtf8("widgets")].toObject()[QString::fromUtf8(name)].toObject();
}

QRect PopupState::rect(const QJsonObject& object)
{
    const QJsonArray r = object[QString::fromUtf8("geometry")].toArray();
    return QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
}

QRect PopupState::windowRect(const QJsonObject& state)
{
    return rect(state);
}

} // namespace ts::test
