#pragma once

#include <QByteArray>

namespace ts::platform {

// Password managers offer what they copy under one more type, for clipboard managers and the like: a content
// marked so is a password and must not leave the desktop, so a search treats it as no text at all.
inline constexpr const char* kPasswordManagerHintType = "x-kde-passwordManagerHint";

// The hint's value says whether the content is secret ("secret"); other values make no claim.
bool isSecretHint(const QByteArray& hintValue);

} // namespace ts::platform
