#include "web/webrequest.h"

#include "web/busycursor.h"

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
    if (!isWebAddress(url)) {
        return result;
    }
    QNetworkAccessManager manager;
    const BusyCursor busy;
    const std::unique_ptr<QNetworkReply> reply(manager.get(tapseekRequest(url)));
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&reply, &limits](qint64 received) {
        if (static_cast<std::size_t>(received) > limits.maxBytes) {
            reply->abort();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&reply] { reply->abort(); });
    deadline.start(limits.deadline);
    const std::unique_ptr<QProgressDialog> dialog = cancelDialog(url);
    bool cancelled = false;
    if (dialog) {
        QObject::connect(dialog.get(), &QProgressDialog::canceled, reply.get(), [&reply, &cancelled] {
            cancelled = true;
            reply->abort();
        });
    }
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        const InputGate gate(dialog.get());
        loop.exec();
    }
    if (cancelled) {
        result.outcome = FetchResult::Outcome::Cancelled;
        return result;
    }
    const QByteArray body = reply->readAll();
    if (succeeded(*reply) && static_cast<std::size_t>(body.size()) <= limits.maxBytes) {
        result.outcome = FetchResult::Outcome::Fetched;
        result.body = body;
    }
    return result;
}

} // namespace ts
