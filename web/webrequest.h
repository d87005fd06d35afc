#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QNetworkRequest>
#include <QUrl>
#include <chrono>
#include <cstddef>
#include <functional>

// What every fetch of Tapseek shares: who asks, no cache, how much is taken and when to give up.
namespace ts {

// The agent "Tapseek", always from the server, nothing kept in a cache, given up after 30 s without progress.
// Redirects are followed only to http or https, never from https to plain http.
QNetworkRequest tapseekRequest(const QUrl& url);

// Whether a fetch that began at origin may go on to target (mayLeadTo; tests put a rule of their own).
using LeadRule = std::function<bool(const QHostAddress& origin, const QHostAddress& target)>;

struct FetchLimits {
    // A larger announced length ends the fetch at once; a body without one is counted as it comes.
    std::size_t maxBytes = 1024 * 1024;
    // For the whole fetch: a server that sends a byte now and then must not hold the window for minutes.
    std::chrono::milliseconds deadline = std::chrono::seconds(30);
    // Where the chain of fetches began (the address the user typed); empty: the fetched address itself. The
    // fetched address, when it differs, and every redirect must be allowed by leadRule for every pair of their
    // addresses.
    QUrl origin;
    LeadRule leadRule;
};

struct FetchResult {
    enum class Outcome { Fetched, Failed, Cancelled };
    // Why a fetch failed, as the user is told: no server answered (refused, unknown name, no secure connection,
    // past the deadline), the server has nothing there (404, 410), the answer was over maxBytes, anything else
    // (another error status, a redirect that may not be followed).
    enum class Failure { None, NoAnswer, NotFound, TooLarge, Other };
    Outcome outcome = Outcome::Failed;
    Failure failure = Failure::None;
    QByteArray body; // only when fetched
};

// GET of an http or https address. Only a 2xx answer within the limits counts as fetched: an error page, a
// redirect that could not be followed or leads where the origin may not lead, a body over maxBytes and a fetch
// past the deadline all fail. While it
// waits, the windows stay painted and a small dialog names the address with a Cancel button (Escape works too);
// input to the other windows waits.
FetchResult fetchPage(const QUrl& url, const FetchLimits& limits);

} // namespace ts
