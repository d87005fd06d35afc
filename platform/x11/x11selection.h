#pragma once

#include "platform/selection.h"

#include <QClipboard>

namespace ts::platform {

class XcbConnection;

// PRIMARY is what the user marked; CLIPBOARD is what was copied last. Foreign owners are asked on a private
// connection with a deadline, because the toolkit's own read waits up to 15 seconds for a hung owner.
class X11Selection final : public Selection {
public:
    QString markedText(std::chrono::milliseconds deadline) override;
    void copyToClipboard(const QString& text) override;

private:
    static QString read(QClipboard::Mode mode, const char* selectionName, std::chrono::milliseconds deadline);
};

} // namespace ts::platform
