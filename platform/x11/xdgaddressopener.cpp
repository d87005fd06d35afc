#include "xdgaddressopener.h"

#include <QProcess>
#include <QStringList>

namespace ts::platform {

bool XdgAddressOpener::open(const QString& address)
{
    return QProcess::startDetached(QString::fromUtf8("xdg-open"), QStringList{address});
}

} // namespace ts::platform
