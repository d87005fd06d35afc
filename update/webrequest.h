#pragma once

#include <QNetworkRequest>

class QNetworkReply;
class QUrl;

// What every fetch of Tapseek shares: who asks, no cache, and when to give up.
namespace ts {

// The agent "Tapseek", always from the server, nothing kept in a cache, given up after 30 s without progress.
QNetworkRequest tapseekRequest(const QUrl& url);

// Runs a local event loop until the reply has finished: the windows stay painted, user input waits.
void waitForReply(QNetworkReply& reply);

} // namespace ts
