/*
 * Fetches an address completely into memory and only then writes the body to the target file,
 * reporting a failed fetch and a failed write alike as false.
 */
#include "catalogue/filedownload.h"

#include "common/wholefile.h"
#include "common/writeerror.h"
#include "web/webrequest.h"

#include <QUrl>

namespace ts {

bool downloadFile(const QString& address, const std::string& targetPath, std::size_t maxBytes)
{
    FetchLimits limits;
    limits.maxBytes = maxBytes;
    const FetchResult fetched = fetchPage(QUrl(address.trimmed()), limits);
    if (fetched.outcome != FetchResult::Outcome::Fetched) {
        return false;
    }
    try {
        // The explicit length keeps zero bytes in the body from cutting it short.
        writeWholeFile(targetPath,
                       std::string_view(fetched.body.constData(), static_cast<std::size_t>(fetched.body.size())));
    } catch (const WriteError&) {
        return false;
    }
    return true;
}

} // namespace ts
