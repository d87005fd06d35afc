#include "catalogue/opensearchimport.h"

#include "catalogue/filedownload.h"
#include "catalogue/opensearch.h"
#include "web/pagetext.h"

#include <QTextDocumentFragment>
#include <exception>

namespace ts {
namespace {

constexpr std::size_t kMaxIconBytes = 1024 * 1024;

void fillFrom(OpenSearchImport& result, const opensearch::Description& description, const std::string& iconPath)
{
    result.title = description.title;
    if (description.iconTypeWrong) {
        result.messages.push_back(UserMessage::lookedUp(language::kIconWrongType));
    }
    result.url = description.url;
    if (downloadFile(QString::fromStdString(description.iconUrl), iconPath, kMaxIconBytes)) {
        result.picturePath = iconPath;
    } else {
        result.messages.push_back(UserMessage::lookedUp(language::kChooseIcon));
    }
}

} // namespace

std::string htmlToPlainText(const std::string& html)
{
    return QTextDocumentFragment::fromHtml(QString::fromStdString(html)).toPlainText().toStdString();
}

OpenSearchImport importOpenSearch(const QString& address, const std::string& iconPath)
{
    OpenSearchImport result;
    try {
        const HttpText page = HttpGetText(address);
        if (page.cancelled) {
            return result;
        }
        if (!page.connected) {
            result.messages.push_back(UserMessage::lookedUp(language::kFetchFailed));
            return result;
        }
        const auto description = opensearch::parseDescription(page.text.toStdString(), htmlToPlainText);
        if (description.refusal) {
            result.messages.push_back(*description.refusal);
            return result;
        }
        fillFrom(result, description, iconPath);
    } catch (const std::exception&) {
        // Fields filled before the error keep their contents, as the form's do.
        result.messages.push_back(UserMessage::lookedUp(language::kFetchFailed));
    }
    return result;
}

} // namespace ts
