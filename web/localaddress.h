#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

// Which addresses belong to the user's own machine and networks, and where a fetch may therefore be led.
namespace ts {

// Loopback, private (10/8, 172.16/12, 192.168/16, shared 100.64/10), link-local, unique local IPv6, unspecified,
// and IPv4 addresses written as IPv6. An address that cannot be classified counts as local.
bool isLocalAddress(const QHostAddress& address);

// A page the user named on their own machine or network may lead anywhere; a page of the public web may not lead
// (by a redirect or a link) into the user's machine or network, where services trust whoever asks from there.
bool mayLeadTo(const QHostAddress& origin, const QHostAddress& target);

// The addresses of host: an address written out is taken as it is, a name is looked up while the windows stay
// painted. Empty when the name is unknown.
QList<QHostAddress> addressesOf(const QString& host);

} // namespace ts
