#include "filedownload.h"

#include "wholefile.h"
#include "writeerror.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <memory>

namespace ts {
namespace {

constexpr int kTransferTimeoutMs = 30000;

// Only where windows exist: a cursor change needs a GUI application.
class BusyCursor final {
public:
    BusyCursor() : m_active(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_active) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    ~BusyCursor()
    {
        if (m_active) {
            QApplication::restoreOverrideCursor();
        }
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_active;
};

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
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tapseek"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);

    const BusyCursor busy;
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An answer larger than allowed is given up at once instead of being waited for.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&reply, maxBytes](qint64 received) {
        if (static_cast<std::size_t>(received) > maxBytes) {
            reply->abort();
        }
    });
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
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
