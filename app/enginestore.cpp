/*
 * Checks an engine's title, stores its picture and writes its keys, with the caller running these
 * steps in that order. The title check reads the catalogue file, while the storing goes through
 * the catalogue model, whose pending changes are written first. A rename is then carried over to
 * the group file. The store keeps only references, so the model and the services must outlive it.
 */
#include "app/enginestore.h"

#include "catalogue/cataloguefile.h"
#include "catalogue/cataloguemodel.h"
#include "catalogue/enginepictures.h"
#include "catalogue/groupfile.h"
#include "common/picturesfolder.h"
#include "common/textcodec.h"

namespace ts {

std::string EngineStore::programPicture() const
{
    return m_services.programFolder() + kPicturesFolder + "TS_.png";
}

bool EngineStore::titleFree(const std::string& title, const std::string& editedTitle, QWidget* owner) const
{
    // Changing "Wiki" to "WIKI" counts as keeping the own title, so the file is not searched; it
    // would find the very engine under edit.
    const bool ownTitle = !editedTitle.empty() && text::equalsNoCase(title, editedTitle);
    if (!ownTitle && CatalogueFile(m_services.dataFolder()).titleExists(title)) {
        m_services.tell(UserMessage::lookedUp(language::kAlreadyPresent, title), owner);
        return false;
    }
    return true;
}

std::optional<std::string> EngineStore::storePicture(const std::string& path, const std::string& title,
                                                     QWidget* owner) const
{
    const std::string picturesFolder = m_services.picturesFolder();
    if (!pictures::canStorePicture(path, picturesFolder)) {
        m_services.tell(UserMessage::lookedUp(language::kChosenPictureUnsupported), owner);
        return std::nullopt;
    }
    // A PictureError brings a ready message, other exceptions only their text. Both are told and
    // end in an empty result.
    try {
        return pictures::storePicture(path, title, picturesFolder);
    } catch (const pictures::PictureError& error) {
        m_services.tell(error.message(), owner);
    } catch (const std::exception& error) {
        m_services.tell(UserMessage::fixed(error.what()), owner);
    }
    return std::nullopt;
}

void EngineStore::store(const std::string& previousTitle, const std::string& title, Keys keys, const std::string& url,
                        const std::string& coding, const Keys& trailing) const
{
    m_services.writeOrTell([this] { m_catalogue.writeBack(); });
    // The caller's keys come first, then address, coding and status, then the trailing ones.
    keys.emplace_back(CatalogueFile::kUrl, url);
    keys.emplace_back(CatalogueFile::kCoding, coding);
    keys.emplace_back(CatalogueFile::kStatus, "1");
    keys.insert(keys.end(), trailing.begin(), trailing.end());
    m_catalogue.storeEngine(previousTitle, title, keys);
    // The comparison is exact, so a change of letter case alone also reaches the groups. A new
    // engine has no previous title and is skipped.
    if (!previousTitle.empty() && previousTitle != title) {
        m_services.writeOrTell([this, &previousTitle, &title] { renameMember(previousTitle, title); });
    }
}

// Groups name their members by title: a renamed engine stays in its groups only if they learn its new name.
void EngineStore::renameMember(const std::string& previousTitle, const std::string& title) const
{
    const GroupFile file(m_services.dataFolder());
    std::vector<EngineGroup> groups = file.load();
    // The group file is rewritten only if some member really changed.
    bool renamed = false;
    for (EngineGroup& group : groups) {
        for (std::string& member : group.members) {
            if (text::equalsNoCase(member, previousTitle)) {
                member = title;
                renamed = true;
            }
        }
    }
    if (renamed) {
        file.save(groups);
    }
}

} // namespace ts
