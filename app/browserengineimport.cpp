/*
 * Scans the browser profiles, lets the user tick engines and stores the ticked ones one by one.
 * Each goes through add, which converts it, checks its title, stores its picture and only then
 * writes the entry. An engine that fails is skipped without stopping the rest, and the count
 * covers only those stored.
 */
#include "app/browserengineimport.h"

#include "app/enginestore.h"
#include "catalogue/browserprofiles.h"
#include "catalogue/cataloguefile.h"
#include "catalogue/enginekeywords.h"
#include "catalogue/opensearchimport.h"
#include "platform/tempworkfolder.h"

#include <memory>
#include <system_error>

namespace ts {

std::size_t BrowserEngineImport::run(const std::string& homeFolder, QWidget* owner) const
{
    const BrowserEngineScan scan = findBrowserEngines(homeFolder);
    if (scan.message) {
        m_services.tell(*scan.message, owner);
        return 0;
    }
    QStringList rows;
    // Rows must keep the order of scan.engines, because the ticked row numbers are used as indexes
    // into it.
    for (const BrowserEngine& engine : scan.engines) {
        rows << QString::fromStdString(engine.title) + QStringLiteral(" — ") + QString::fromStdString(engine.browser);
    }
    std::size_t added = 0;
    for (const std::size_t row : m_prompts.tickSome(owner, m_services.message(language::kPickBrowserEngines), rows)) {
        if (row < scan.engines.size() && add(scan.engines[row], owner)) {
            ++added;
        }
    }
    return added;
}

bool BrowserEngineImport::add(const BrowserEngine& engine, QWidget* owner) const
{
    // Declared outside the try block so that the folder lasts until add returns: the imported
    // picture may lie in it and is still needed by storePicture.
    std::unique_ptr<platform::TempWorkFolder> work;
    try {
        work = std::make_unique<platform::TempWorkFolder>();
    } catch (const std::system_error& error) {
        m_services.tell(UserMessage::fixed(error.what()), owner);
        return false;
    }
    const OpenSearchImport imported =
        importFoundEngine(engine.title, engine.url, engine.iconAddress, work->file("ts.ico"));
    const std::string title = imported.title.value_or(std::string());
    // The empty title is ruled out first, so titleFree is asked only about a real one.
    if (title.empty() || !imported.url || !m_store.titleFree(title, std::string(), owner)) {
        return false;
    }
    // An engine whose icon cannot be had shows the program's own picture, as one with a lost picture does; the
    // form's request to choose one is no use for a list of engines.
    const std::string picture = imported.picturePath.value_or(m_store.programPicture());
    // The picture comes before the entry because the entry records the value returned here;
    // without a picture no entry is written.
    const auto stored = m_store.storePicture(picture, title, owner);
    if (!stored) {
        return false;
    }
    // A keyword another engine holds stays behind: one keyword names one engine.
    const std::vector<std::string> keywords =
        keywords::freeOnes(keywords::parse(engine.keywords), title, CatalogueFile(m_services.dataFolder()).load());
    // Stays empty when no keyword is left, so the entry gets no keywords field at all.
    EngineStore::Keys trailing;
    if (!keywords.empty()) {
        trailing.emplace_back(CatalogueFile::kKeywords, keywords::join(keywords));
    }
    m_store.store(std::string(), title, {{CatalogueFile::kPicture, *stored}}, *imported.url,
                  imported.coding.value_or("UTF-8"), trailing);
    return true;
}

} // namespace ts
