/*
 * Fetches a page and decodes its body to text, but only when the fetch succeeded. Any failure
 * other than a cancelled wait leaves both flags of the result false.
 */
#include "web/pagetext.h"

#include "common/textcodec.h"
#include "web/webrequest.h"

#include <QUrl>

namespace ts {
namespace {

constexpr int kBlockSize = 1024;

} // namespace

QString pageText(const QByteArray& body)
{
    std::string bytes;
    for (qsizetype start = 0; start < body.size(); start += kBlockSize) {
        const QByteArray block = body.mid(start, kBlockSize);
        const qsizetype nul = block.indexOf('\0');
        // A NUL drops only the rest of its own block: with one at offset 100, a body of 3000 bytes
        // keeps 100 + 1024 + 952 = 2076.
        bytes.append(block.constData(), static_cast<std::size_t>(nul < 0 ? block.size() : nul));
    }
    return QString::fromStdString(text::decodeFileText(bytes));
}

HttpText HttpGetText(const QString& url)
{
    const FetchResult fetched = fetchPage(QUrl(url.trimmed()), FetchLimits{});
    HttpText result;
    result.connected = fetched.outcome == FetchResult::Outcome::Fetched;
    result.cancelled = fetched.outcome == FetchResult::Outcome::Cancelled;
    if (result.connected) {
        result.text = pageText(fetched.body);
    }
    return result;
}

} // namespace ts
