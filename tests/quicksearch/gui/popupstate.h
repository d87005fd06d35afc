#pragma once

#include <QJsonObject>
#include <QRect>

namespace ts::test {

// Reading the popup's state as the test host's probe writes it: the window and its widgets by object name, with
// geometry relative to the popup.
struct PopupState {
    static QJsonObject widget(const QJsonObject& state, const char* name);
    static QRect rect(const QJsonObject& object);
    static QRect windowRect(const QJsonObject& state);
};

} // namespace ts::test
