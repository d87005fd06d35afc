#pragma once

#include "platform/foreignselection.h"
#include "platform/selection.h"

#include <QClipboard>
#include <memory>

namespace ts::platform {

class XcbConnection;

// PRIMARY is what the user marked; CLIPBOARD is what was copied last. Foreign owners are asked on a private
// connection with a deadline, because the toolkit's own read waits up to 15 seconds for a hung owner. On a
// Wayland session whose compositor does not hand its selections to X11, each X11 read that finds nothing is
// followed by one of the Wayland selection of the same kind. A selection whose owner marks its content as a
// password holds no text here (platform/secrethint.h).
class X11Selection final : public Selection {
public:
    // wayland: none on X11 sessions and where the compositor hands its selections over.
    explicit X11Selection(std::unique_ptr<ForeignSelection> wayland = nullptr);

    QString markedText(std::chrono::milliseconds deadline) override;
    void copyToClipboard(const QString& text) override;
    QString missingProgram() const override;

private:
    QString readEither(QClipboard::Mode mode, std::chrono::milliseconds deadline);
    static QString read(QClipboard::Mode mode, const char* selectionName, std::chrono::milliseconds deadline);

    std::unique_ptr<ForeignSelection> m_wayland;
};

} // namespace ts::platform
