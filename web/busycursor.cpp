/*
 * Pushes a wait cursor onto Qt's stack of override cursors and pops it on destruction, so nested
 * objects must end in reverse order.
 */
#include "web/busycursor.h"

#include <QApplication>

namespace ts {

BusyCursor::BusyCursor() : m_active(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_active) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

BusyCursor::~BusyCursor()
{
    if (m_active) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace ts
