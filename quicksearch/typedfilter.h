#pragma once

#include "quicksearch/enginefilter.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ts::quicksearch {

// What has been typed into the popup's icon view, and which icons it leaves lit. The titles are folded only
// once something is typed, so a popup that is only clicked pays nothing for it.
class TypedFilter final {
public:
    // keywords: one list per title, or none at all.
    void setTitles(std::vector<QString> titles, std::vector<QStringList> keywords = {});

    const QString& text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Every icon is lit while nothing is typed.
    bool isLit(int icon) const;
    // One flag per icon while something is typed, else none.
    const std::vector<bool>& lit() const { return m_lit; }
    // Where the focus goes: the engine whose keyword was typed whole, else the first lit icon.
    std::optional<int> firstLit() const;

    // Each returns whether the filter changed.
    bool type(const QString& characters);
    bool takeBackOne();
    bool clear();

    // Letters and digits filter; anything else typed is no part of a title's words.
    static bool isFilterText(const QString& characters);

private:
    void apply();

    std::vector<QString> m_titles;
    std::vector<QStringList> m_keywords;
    EngineFilter m_filter;
    bool m_folded = false;
    QString m_text;
    std::vector<bool> m_lit;
    std::optional<std::size_t> m_exact; // the engine of a keyword typed whole
};

} // namespace ts::quicksearch
