#pragma once

#include "app/editorservices.h"

#include <cstddef>
#include <string>

class QWidget;

namespace ts {

class EngineStore;
struct BrowserEngine;

// The engines of the user's browser profiles, offered for ticking; each ticked one is stored as if imported from
// its description and saved from the form.
class BrowserEngineImport final {
public:
    BrowserEngineImport(const EngineStore& store, const EditorServices& services, const EditorPrompts& prompts)
        : m_store(store), m_services(services), m_prompts(prompts)
    {}

    // homeFolder ends with "/". Returns how many engines were added.
    std::size_t run(const std::string& homeFolder, QWidget* owner) const;

private:
    bool add(const BrowserEngine& engine, QWidget* owner) const;

    const EngineStore& m_store;
    const EditorServices& m_services;
    const EditorPrompts& m_prompts;
};

} // namespace ts
