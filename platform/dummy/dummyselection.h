#pragma once

#include "platform/selection.h"

namespace ts::platform {

// Keeps the text in this object; nothing reaches other programs.
class DummySelection final : public Selection {
public:
    QString markedText(std::chrono::milliseconds) override { return m_text; }
    void copyToClipboard(const QString& text) override { m_text = text; }

private:
    QString m_text;
};

} // namespace ts::platform
