/*
 * Builds requests with one common set of headers and limits, and turns Qt's asynchronous reply
 * into a call that returns when it is done. Sending the request is left to the caller.
 */
#include "webrequest.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QUrl>

namespace ts {

namespace {
constexpr int kTransferTimeoutMs = 30000;
} // namespace

QNetworkRequest tapseekRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tapseek"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(kTransferTimeoutMs);
    return request;
}

void waitForReply(QNetworkReply& reply)
{
    QEventLoop loop;
    QObject::connect(&reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished sends no further signal, so entering the loop for it would
    // wait forever.
    if (!reply.isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

} // namespace ts
