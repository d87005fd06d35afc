/*
 * Lets Qt swap "/" for the system's separator, via QString.
 */
#include "app/shownpath.h"

#include <QDir>

namespace ts {

std::string shownPath(const std::string& path)
{
    return QDir::toNativeSeparators(QString::fromStdString(path)).toStdString();
}

} // namespace ts
