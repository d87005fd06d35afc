#pragma once

#include "platform/foreignselection.h"

#include <QString>
#include <QStringList>

namespace ts::platform {

// Wayland's selections through wl-paste (package wl-clipboard), which reads them with the data-control protocol
// of wlroots and KWin without a window of its own, so without taking the focus. A child process rather than a
// protocol client of our own: a hung owner ends with the child, at the deadline, and the build needs neither
// the protocol's generated code nor a second display connection. The offered types are listed first: a content
// that its owner marks as a password (platform/secrethint.h) is never read.
class WlPasteSelection final : public ForeignSelection {
public:
    explicit WlPasteSelection(QString program = QStringLiteral("wl-paste"));

    QString text(Kind kind, std::chrono::milliseconds deadline) override;
    QString missingProgram() const override;

private:
    QString m_program;
};

} // namespace ts::platform
