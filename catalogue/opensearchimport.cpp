#include "catalogue/opensearchimport.h"

#include "catalogue/engineicon.h"
#include "catalogue/opensearch.h"
#include "catalogue/opensearchdescription.h"
#include "catalogue/titlefilter.h"
#include "web/pagetext.h"
#include "web/webrequest.h"

#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <exception>

namespace ts {
namespace {

struct Fetched {
    bool cancelled = false;
    bool ok = false;
    FetchResult::Failure failure = FetchResult::Failure::None;
    std::string body;
};

// origin: the address the user gave, where the chain of pages began.
Fetched fetch(const QString& address, const QUrl& origin)
{
    FetchLimits limits;
    limits.origin = origin;
    const FetchResult page = fetchPage(QUrl(address), limits);
    Fetched result;
    result.cancelled = page.outcome == FetchResult::Outcome::Cancelled;
    result.ok = page.outcome == FetchResult::Outcome::Fetched;
    result.failure = page.failure;
    result.body = page.body.toStdString();
    return result;
}

UserMessage failureMessage(FetchResult::Failure failure)
{
    switch (failure) {
    case FetchResult::Failure::NotFound:
        return UserMessage::lookedUp(language::kFetchNotFound);
    case FetchResult::Failure::NoAnswer:
        return UserMessage::lookedUp(language::kFetchNoAnswer);
    case FetchResult::Failure::TooLarge:
        return UserMessage::lookedUp(language::kFetchTooLarge);
    default:
        return UserMessage::lookedUp(language::kFetchFailed);
    }
}

bool hasScheme(const QString& typed)
{
    return typed.contains(QLatin1String("://"));
}

struct FirstPage {
    QString address;
    Fetched page;
    bool overHttp = false;
};

// The address the user typed. One without a scheme is an https address; when no server answers there, it is tried
// over http (many small sites still serve only that), and the user is told.
FirstPage fetchFirstPage(const QString& typed)
{
    const QString address = webAddressOf(typed);
    FirstPage first{address, fetch(address, QUrl(address))};
    if (first.page.failure != FetchResult::Failure::NoAnswer || address.isEmpty() || hasScheme(typed)) {
        return first;
    }
    const QString plain = QStringLiteral("http://") + typed.trimmed();
    Fetched overHttp = fetch(plain, QUrl(plain));
    if (overHttp.failure == FetchResult::Failure::NoAnswer) {
        return first;
    }
    const bool ok = overHttp.ok;
    return {plain, std::move(overHttp), ok};
}

void fillIcon(OpenSearchImport& result, const std::string& iconAddress, const QUrl& origin, const std::string& iconPath)
{
    if (!iconAddress.empty() && storeEngineIcon(QString::fromStdString(iconAddress), origin, iconPath)) {
        result.picturePath = iconPath;
        result.pictureOrigin = iconAddress.rfind("data:", 0) == 0 ? std::string() : iconAddress;
    } else {
        result.messages.push_back(UserMessage::lookedUp(language::kChooseIcon));
    }
}

void fillFromXml(OpenSearchImport& result, const opensearch::XmlDescription& description, const QUrl& origin,
                 const std::string& iconPath)
{
    if (description.refusal) {
        result.messages.push_back(*description.refusal);
        return;
    }
    result.title = description.title;
    result.url = description.url;
    result.coding = description.coding;
    fillIcon(result, description.iconAddress, origin, iconPath);
}

// The marker rules, for documents that are no well-formed XML: what imported before still imports.
void fillFromMarkers(OpenSearchImport& result, const std::string& text, const QUrl& origin, const std::string& iconPath)
{
    const auto description = opensearch::parseDescription(text, htmlToPlainText);
    if (description.refusal) {
        const bool page =
            description.refusal->key == language::kPastedDataInvalid.key && opensearch::looksLikeHtml(text);
        result.messages.push_back(page ? UserMessage::lookedUp(language::kNoSearchDescriptionOnPage)
                                       : *description.refusal);
        return;
    }
    result.title = description.title;
    if (description.iconTypeWrong) {
        result.messages.push_back(UserMessage::lookedUp(language::kIconWrongType));
    }
    result.url = description.url;
    fillIcon(result, description.iconUrl, origin, iconPath);
}

// A fetched description: read as XML, else by the markers.
void fillFromDescription(OpenSearchImport& result, const std::string& body, const QUrl& origin,
                         const std::string& iconPath)
{
    const auto description = opensearch::readXmlDescription(body);
    if (description.kind == opensearch::XmlDescription::Kind::Description) {
        fillFromXml(result, description, origin, iconPath);
    } else {
        fillFromMarkers(result, pageText(QByteArray::fromStdString(body)).toStdString(), origin, iconPath);
    }
}

// Text of a stranger reaches Qt's rich text reader only through this document, which loads nothing: the reader
// would otherwise open what a style sheet's @import or an image names, a FIFO or /dev/zero as readily as a file.
class SealedDocument final : public QTextDocument {
public:
    SealedDocument()
    {
        setResourceProvider([](const QUrl&) { return QVariant(); });
    }

protected:
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

std::optional<std::size_t> choose(const std::vector<opensearch::SearchLink>& links, const PickSearchLink& pick)
{
    if (links.size() == 1 || !pick) {
        return 0;
    }
    const auto chosen = pick(links);
    return chosen && *chosen < links.size() ? chosen : std::nullopt;
}

} // namespace

std::string htmlToPlainText(const std::string& html)
{
    const SealedDocument resources;
    return QTextDocumentFragment::fromHtml(QString::fromStdString(html), &resources).toPlainText().toStdString();
}

QString webAddressOf(const QString& typed)
{
    const QString address = typed.trimmed();
    return address.isEmpty() || hasScheme(address) ? address : QStringLiteral("https://") + address;
}

OpenSearchImport importOpenSearch(const QString& address, const std::string& iconPath, const PickSearchLink& pick)
{
    OpenSearchImport result;
    try {
        const FirstPage first = fetchFirstPage(address);
        const QString& pageAddress = first.address;
        const Fetched& page = first.page;
        // Every page, description and icon that follows is judged by where the user's address lies.
        const QUrl origin(pageAddress);
        if (page.cancelled) {
            return result;
        }
        if (!page.ok) {
            result.messages.push_back(failureMessage(page.failure));
            return result;
        }
        if (first.overHttp) {
            result.messages.push_back(UserMessage::lookedUp(language::kFetchedOverHttp));
        }
        const auto description = opensearch::readXmlDescription(page.body);
        if (description.kind == opensearch::XmlDescription::Kind::Description) {
            fillFromXml(result, description, origin, iconPath);
            return result;
        }
        const auto links = opensearch::findSearchLinks(pageText(QByteArray::fromStdString(page.body)).toStdString(),
                                                       pageAddress.toStdString());
        if (links.empty()) {
            fillFromDescription(result, page.body, origin, iconPath);
            return result;
        }
        const auto chosen = choose(links, pick);
        if (!chosen) {
            return result;
        }
        const Fetched linked = fetch(QString::fromStdString(links[*chosen].address), origin);
        if (linked.cancelled) {
            return result;
        }
        if (!linked.ok) {
            result.messages.push_back(failureMessage(linked.failure));
            return result;
        }
        fillFromDescription(result, linked.body, origin, iconPath);
    } catch (const std::exception&) {
        // Fields filled before the error keep their contents, as the form's do.
        result.messages.push_back(UserMessage::lookedUp(language::kFetchFailed));
    }
    return result;
}

OpenSearchImport importFoundEngine(const std::string& title, const std::string& url, const std::string& iconAddress,
                                   const std::string& iconPath)
{
    OpenSearchImport result;
    result.title = filterTitle(title);
    result.url = url;
    result.coding = "UTF-8";
    // The browser kept this address and fetched it itself; its redirects are judged by it, as any fetch's are.
    fillIcon(result, iconAddress, QUrl(), iconPath);
    return result;
}

} // namespace ts
