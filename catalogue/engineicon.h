#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <string>

// The picture an engine brings from the web: a description's Image, a browser's favicon.
namespace ts {

// Imported pictures are fetched up to this size, as plugin packages are read.
inline constexpr std::size_t kMaxIconBytes = 1024 * 1024;

// The bytes behind an icon address: an http or https address is fetched (at most kMaxIconBytes) where origin may
// lead (see FetchLimits::origin; empty: the address itself), a data: address decoded (base64 or percent-encoded).
// Nothing for any other address or a failed fetch.
std::optional<std::string> iconBytes(const QString& address, const QUrl& origin);

// The picture as an 18 x 18 PNG for the popup: any picture that a plugin package may carry (PNG, BMP, ICO, GIF or
// JPEG, at most 512 pixels a side; of an icon with several sizes the one closest to 18 by its directory, and only
// that one decoded), scaled to fit and centred. Nothing when the bytes are no such picture.
std::optional<std::string> engineIconPng(const std::string& pictureBytes);

// Both in one: the icon at address written as an 18 x 18 PNG to targetPath. False when it could not be fetched,
// decoded or written; the target stays as it was then.
bool storeEngineIcon(const QString& address, const QUrl& origin, const std::string& targetPath);

} // namespace ts
