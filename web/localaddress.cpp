/*
 * Sorts addresses into local and public ones and resolves host names to the addresses to be
 * judged. The verdict on a lead from one address to another rests on isLocalAddress for both ends.
 */
#include "web/localaddress.h"

#include <QEventLoop>
#include <QHostInfo>
#include <QPair>

namespace ts {
namespace {

const char* const kLocalNetworks[] = {
    "0.0.0.0/8",      "10.0.0.0/8", "100.64.0.0/10", "127.0.0.0/8", "169.254.0.0/16", "172.16.0.0/12",
    "192.168.0.0/16", "::/128",     "::1/128",       "fc00::/7",    "fe80::/10",
};

bool inLocalNetwork(const QHostAddress& address)
{
    for (const char* network : kLocalNetworks) {
        // An address never matches a network of the other protocol, so IPv4 and IPv6 networks can
        // share one list.
        if (address.isInSubnet(QHostAddress::parseSubnet(QString::fromLatin1(network)))) {
            return true;
        }
    }
    return false;
}

} // namespace

bool isLocalAddress(const QHostAddress& address)
{
    if (address.isNull()) {
        return true;
    }
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    // ::ffff:127.0.0.1 reaches the same service as 127.0.0.1.
    const QHostAddress plain = mapped ? QHostAddress(ipv4) : address;
    return inLocalNetwork(plain) || plain.isLoopback() || plain.isLinkLocal();
}

bool mayLeadTo(const QHostAddress& origin, const QHostAddress& target)
{
    // False only for a public origin with a local target.
    return isLocalAddress(origin) || !isLocalAddress(target);
}

QList<QHostAddress> addressesOf(const QString& host)
{
    const QHostAddress literal(host);
    if (!literal.isNull()) {
        return {literal};
    }
    QList<QHostAddress> found;
    bool done = false;
    QEventLoop loop;
    // With loop as context, the callback is dropped once loop is gone and cannot write to the
    // locals after the return.
    QHostInfo::lookupHost(host, &loop, [&](const QHostInfo& info) {
        found = info.addresses();
        done = true;
        loop.quit();
    });
    // A quit that came before exec would not end it, so done tells whether there is still
    // something to wait for.
    if (!done) {
        loop.exec();
    }
    return found;
}

} // namespace ts
