/*
 * Wraps Qt's event delivery in a catch-all: an exception from a handler ends in a critical message
 * box without an owner, and the event is reported as not handled, so the event loop keeps running.
 */
#include "app/errorreport.h"

#include "app/messagebox.h"

#include <exception>

namespace ts {

ErrorReportingApplication::ErrorReportingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ErrorReportingApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
    return false;
}

void ErrorReportingApplication::report(const QString& text)
{
    showMessage(nullptr, text, QMessageBox::Critical);
}

} // namespace ts
