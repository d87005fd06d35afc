#pragma once

#include <QApplication>

namespace ts {

// Errors that an event handler lets through are shown here, and the program goes on.
class ErrorReportingApplication final : public QApplication {
public:
    ErrorReportingApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static void report(const QString& text);
};

} // namespace ts
