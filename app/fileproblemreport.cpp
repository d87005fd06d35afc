#include "app/fileproblemreport.h"

#include "app/shownpath.h"
#include "common/wholefile.h"

namespace ts {

std::optional<UserMessage> FileProblemReport::writeFailed(const std::string& path)
{
    // A folder or a FIFO in the file's place is the cause worth naming; "cannot be written" would send the
    // user looking at permissions.
    if (isNotARegularFile(path)) {
        return once(path, language::kNotARegularFile);
    }
    return once(path, language::kFileNotWritable);
}

std::optional<UserMessage> FileProblemReport::checkRegular(const std::string& path)
{
    if (!isNotARegularFile(path)) {
        return std::nullopt;
    }
    return once(path, language::kNotARegularFile);
}

std::optional<UserMessage> FileProblemReport::once(const std::string& path, const language::MessageKey& message)
{
    if (!m_told.insert(path).second) {
        return std::nullopt;
    }
    return UserMessage::lookedUp(message, shownPath(path));
}

} // namespace ts
