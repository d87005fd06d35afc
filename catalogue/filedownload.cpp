#include "filedownload.h"

#include "busycursor.h"
#include "webrequest.h"
#include "wholefile.h"
#include "writeerror.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

namespace ts {
namespace {

// A description may name any address as its icon; only web addresses are fetched, never local files.
bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

bool downloadFile(const QString& address, const std::string& targetPath, std::size_t maxBytes)
{
    const QUrl url(address.trimmed());
    if (!isWebAddress(url)) {
        return false;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request = tapseekRequest(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);

    const BusyCursor busy;
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // An answer larger than allowed is given up at once instead of being waited for.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&reply, maxBytes](qint64 received) {
        if (static_cast<std::size_t>(received) > maxBytes) {
            reply->abort();
        }
    });
    waitForReply(*reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        return false;
    }
    const QByteArray body = reply->readAll();
    if (static_cast<std::size_t>(body.size()) > maxBytes) {
        return false;
    }
    try {
        writeWholeFile(targetPath, std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
    } catch (const WriteError&) {
        return false;
    }
    return true;
}

} // namespace ts
