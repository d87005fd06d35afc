#pragma once

#include "app/editorservices.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace ts {

class CatalogueModel;

// How an engine gets into the catalogue, whether the form's Save stores it or an import adds it: its title free,
// its picture in the pictures folder, then its keys. Each refusal is told to the user.
class EngineStore final {
public:
    using Keys = std::vector<std::pair<std::string, std::string>>;

    EngineStore(CatalogueModel& catalogue, const EditorServices& services)
        : m_catalogue(catalogue), m_services(services)
    {}

    // The program's own picture, shown by an engine whose picture is lost or could not be had.
    std::string programPicture() const;
    // False after telling that another engine has the title; the engine under edit (editedTitle, empty for a new
    // one) may keep its own title in another letter case.
    bool titleFree(const std::string& title, const std::string& editedTitle, QWidget* owner) const;
    // The picture stored in the pictures folder under the engine's title: its PIC value, nothing after telling why
    // not.
    std::optional<std::string> storePicture(const std::string& path, const std::string& title, QWidget* owner) const;
    // Stores the engine switched on: a new one at the end (previousTitle empty), an edited one in its place. The
    // list's unwritten switches and moves go in first, since the list is loaded anew from the file. `trailing`
    // follows the keys every engine has.
    void store(const std::string& previousTitle, const std::string& title, Keys keys, const std::string& url,
               const std::string& coding, const Keys& trailing = {}) const;

private:
    void renameMember(const std::string& previousTitle, const std::string& title) const;

    CatalogueModel& m_catalogue;
    const EditorServices& m_services;
};

} // namespace ts
