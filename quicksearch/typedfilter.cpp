/*
 * Keeps the text typed so far and derives from it which icons stay lit. Each change of the text
 * ends in apply, which renews m_lit and m_exact together, so that both fit the text. Setting new
 * titles drops the text and everything derived from it.
 */
#include "quicksearch/typedfilter.h"

#include <algorithm>

namespace ts::quicksearch {

void TypedFilter::setTitles(std::vector<QString> titles, std::vector<QStringList> keywords)
{
    m_titles = std::move(titles);
    m_keywords = std::move(keywords);
    m_folded = false;
    m_text.clear();
    m_lit.clear();
    m_exact.reset();
}

bool TypedFilter::isLit(int icon) const
{
    // An empty m_lit lights everything, even an icon number outside the list; once there are
    // flags, such a number is not lit.
    return m_lit.empty() ||
           (icon >= 0 && static_cast<std::size_t>(icon) < m_lit.size() && m_lit[static_cast<std::size_t>(icon)]);
}

std::optional<int> TypedFilter::firstLit() const
{
    if (m_lit.empty()) {
        return m_titles.empty() ? std::nullopt : std::optional<int>(0);
    }
    if (m_exact) {
        return static_cast<int>(*m_exact);
    }
    const auto found = std::find(m_lit.begin(), m_lit.end(), true);
    return found == m_lit.end() ? std::nullopt : std::optional<int>(static_cast<int>(found - m_lit.begin()));
}

bool TypedFilter::isFilterText(const QString& characters)
{
    return !characters.isEmpty() &&
           std::all_of(characters.begin(), characters.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool TypedFilter::type(const QString& characters)
{
    if (!isFilterText(characters)) {
        return false;
    }
    m_text += characters;
    apply();
    return true;
}

bool TypedFilter::takeBackOne()
{
    if (m_text.isEmpty()) {
        return false;
    }
    m_text.chop(1);
    apply();
    return true;
}

bool TypedFilter::clear()
{
    if (m_text.isEmpty()) {
        return false;
    }
    m_text.clear();
    apply();
    return true;
}

void TypedFilter::apply()
{
    m_exact.reset();
    if (m_text.isEmpty()) {
        m_lit.clear();
        return;
    }
    // The folded filter is reused for later keys. setTitles resets m_folded, without which the old
    // titles would go on being matched.
    if (!m_folded) {
        m_filter = EngineFilter(m_titles, m_keywords);
        m_folded = true;
    }
    m_lit = m_filter.matches(m_text);
    m_exact = m_filter.exactKeyword(m_text);
}

} // namespace ts::quicksearch
