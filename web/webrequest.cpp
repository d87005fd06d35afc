#include "web/webrequest.h"

#include "web/busycursor.h"
#include "web/localaddress.h"
#include "web/weblog.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>

namespace ts {
namespace {

constexpr int kTransferTimeoutMs = 30000;
// A fetch that answers at once shows no dialog at all.
constexpr int kDialogDelayMs = 400;

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// Every address of origin may lead to every address of target; a name that cannot be looked up leads nowhere.
bool mayReach(const QUrl& origin, const QUrl& target, const LeadRule& rule)
{
    const QList<QHostAddress> from = addressesOf(origin.host());
    const QList<QHostAddress> to = addressesOf(target.host());
    if (from.isEmpty() || to.isEmpty()) {
        return false;
    }
    for (const QHostAddress& o : from) {
        for (const QHostAddress& t : to) {
            if (!rule(o, t)) {
                return false;
            }
        }
    }
    return true;
}

// Only to http or https, never from https to plain http.
bool maySwitchScheme(const QUrl& from, const QUrl& to)
{
    return isWebAddress(to) && !(from.scheme() == QLatin1String("https") && to.scheme() == QLatin1String("http"));
}

bool announcesTooMuch(const QNetworkReply& reply, std::size_t maxBytes)
{
    bool known = false;
    const qlonglong length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && length > 0 && static_cast<unsigned long long>(length) > maxBytes;
}

// What ended the fetch when Tapseek itself did.
enum class Stop { None, TooLarge, Refused, Deadline };

FetchResult::Failure failureOf(const QNetworkReply& reply, Stop stop)
{
    using Failure = FetchResult::Failure;
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (stop) {
    case Stop::TooLarge:
        return Failure::TooLarge;
    case Stop::Refused:
        return Failure::Other;
    case Stop::Deadline:
        return Failure::NoAnswer;
    case Stop::None:
        break;
    }
    if (status == 404 || status == 410) {
        return Failure::NotFound;
    }
    // No status: no server answered in HTTP at all.
    return status == 0 ? Failure::NoAnswer : Failure::Other;
}

bool succeeded(const QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply.error() == QNetworkReply::NoError && status >= 200 && status <= 299;
}

// The dialog only where there are windows: a fetch may also run in a program without them.
std::unique_ptr<QProgressDialog> cancelDialog(const QUrl& url)
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return nullptr;
    }
    auto dialog = std::make_unique<QProgressDialog>();
    dialog->setObjectName(QStringLiteral("fetch_dialog"));
    dialog->setWindowTitle(QStringLiteral("Tapseek"));
    dialog->setLabelText(url.toDisplayString());
    dialog->setRange(0, 0);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setMinimumDuration(kDialogDelayMs);
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    // A busy dialog never gets a value, and only a value would start its own delay.
    QTimer::singleShot(kDialogDelayMs, dialog.get(), &QWidget::show);
    return dialog;
}

// Until the dialog shows, input to the windows waits: a second click on the button that started the fetch must not
// start another one inside this one.
class InputGate final : public QObject {
public:
    explicit InputGate(const QWidget* allowed) : m_allowed(allowed)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputGate() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isInput(event->type())) {
            return false;
        }
        const auto* widget = qobject_cast<const QWidget*>(watched);
        // Windows pass their input on to their widgets, which are judged here.
        if (widget == nullptr) {
            return false;
        }
        return m_allowed == nullptr || (widget != m_allowed && !m_allowed->isAncestorOf(widget));
    }

private:
    static bool isInput(QEvent::Type type)
    {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::ShortcutOverride:
            return true;
        default:
            return false;
        }
    }

    const QWidget* m_allowed;
};

// Looking names up runs the event loop; input to the windows waits meanwhile, as during the fetch.
bool mayReachWaiting(const QUrl& origin, const QUrl& target, const LeadRule& rule)
{
    const InputGate gate(nullptr);
    return mayReach(origin, target, rule);
}

// Each redirect is judged before it is followed: the scheme as the standard policy does, and where it leads.
void judgeRedirects(QNetworkReply* answer, const QUrl& url, const QUrl& origin, const LeadRule& rule, Stop& stop)
{
    QObject::connect(answer, &QNetworkReply::redirected, answer,
                     [answer, current = url, origin, rule, &stop](const QUrl& target) mutable {
                         const QUrl next = current.resolved(target);
                         const bool allowed = maySwitchScheme(current, next) && mayReach(origin, next, rule);
                         // The look-up ran the event loop: the fetch may have ended meanwhile.
                         if (answer->isFinished()) {
                             return;
                         }
                         if (!allowed) {
                             stop = Stop::Refused;
                             answer->abort();
                             return;
                         }
                         current = next;
                         emit answer->redirectAllowed();
                     });
}

// The body is counted as it comes, not in the progress signal, which is rate-limited and let an endless body grow
// by hundreds of megabytes first; a length announced over the limit ends the fetch at the headers.
void countArrivals(QNetworkReply* answer, std::size_t maxBytes, QByteArray& body, Stop& stop)
{
    // Qt keeps at most this much unread.
    answer->setReadBufferSize(static_cast<qint64>(maxBytes) + 1);
    QObject::connect(answer, &QNetworkReply::metaDataChanged, answer, [answer, maxBytes, &stop] {
        if (announcesTooMuch(*answer, maxBytes)) {
            stop = Stop::TooLarge;
            answer->abort();
        }
    });
    QObject::connect(answer, &QNetworkReply::readyRead, answer, [answer, maxBytes, &body, &stop] {
        body += answer->readAll();
        if (static_cast<std::size_t>(body.size()) > maxBytes) {
            stop = Stop::TooLarge;
            answer->abort();
        }
    });
}

// What is left unread once the reply has finished joins the body, within the limit.
FetchResult resultOf(QNetworkReply& answer, QByteArray body, std::size_t maxBytes, Stop stop)
{
    if (answer.isOpen() && static_cast<std::size_t>(body.size()) <= maxBytes) {
        body += answer.readAll();
    }
    if (static_cast<std::size_t>(body.size()) > maxBytes) {
        stop = Stop::TooLarge;
    }
    FetchResult result;
    if (stop == Stop::None && succeeded(answer)) {
        result.outcome = FetchResult::Outcome::Fetched;
        result.body = body;
    } else {
        result.failure = failureOf(answer, stop);
        qCWarning(lcWeb) << "fetch from" << answer.url().host() << "failed:" << answer.errorString() << "HTTP"
                         << answer.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt()
                         << "stopped here:" << static_cast<int>(stop);
    }
    return result;
}

} // namespace

QNetworkRequest tapseekRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Tapseek"));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    return request;
}

FetchResult fetchPage(const QUrl& url, const FetchLimits& limits)
{
    FetchResult result;
    const QUrl origin = limits.origin.isEmpty() ? url : limits.origin;
    const LeadRule rule = limits.leadRule ? limits.leadRule : LeadRule(mayLeadTo);
    if (!isWebAddress(url) || (origin != url && !mayReachWaiting(origin, url, rule))) {
        result.failure = FetchResult::Failure::Other;
        return result;
    }
    QNetworkAccessManager manager;
    const BusyCursor busy;
    QNetworkRequest request = tapseekRequest(url);
    // judgeRedirects decides each one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QNetworkReply* const answer = reply.get();
    QByteArray body;
    Stop stop = Stop::None;
    judgeRedirects(answer, url, origin, rule, stop);
    countArrivals(answer, limits.maxBytes, body, stop);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, answer, [answer, &stop] {
        stop = Stop::Deadline;
        answer->abort();
    });
    deadline.start(limits.deadline);
    const std::unique_ptr<QProgressDialog> dialog = cancelDialog(url);
    bool cancelled = false;
    if (dialog) {
        QObject::connect(dialog.get(), &QProgressDialog::canceled, answer, [answer, &cancelled] {
            cancelled = true;
            answer->abort();
        });
    }
    QEventLoop loop;
    QObject::connect(answer, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!answer->isFinished()) {
        const InputGate gate(dialog.get());
        loop.exec();
    }
    if (cancelled) {
        result.outcome = FetchResult::Outcome::Cancelled;
        return result;
    }
    return resultOf(*answer, body, limits.maxBytes, stop);
}

} // namespace ts
