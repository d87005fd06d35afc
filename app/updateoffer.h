#pragma once

#include <QString>

class QWidget;

namespace ts {

class SettingsPage;
struct StartValues;
class UserNotices;

// The settings page's offer of a newer version: the home site's download page is read, and the page shows the
// version it offers. A page that cannot be read is told; a cancelled read is not.
void checkForUpdate(const StartValues& values, UserNotices& notices, SettingsPage& page, QWidget* owner);

// The address of the download page the offer leads to.
QString updatePageAddress(const StartValues& values);

} // namespace ts
