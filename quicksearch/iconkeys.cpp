#include "quicksearch/iconkeys.h"

#include "quicksearch/iconmoves.h"

#include <QKeyEvent>
#include <algorithm>
#include <iterator>
#include <utility>

namespace ts::quicksearch {
namespace {

const std::pair<int, IconMove> kMoves[] = {
    {Qt::Key_Left, IconMove::Left}, {Qt::Key_Right, IconMove::Right}, {Qt::Key_Up, IconMove::Up},
    {Qt::Key_Down, IconMove::Down}, {Qt::Key_Home, IconMove::First},  {Qt::Key_End, IconMove::Last},
};

bool withCommandModifier(const QKeyEvent& event)
{
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

std::optional<IconMove> moveOf(const QKeyEvent& event)
{
    const auto found = std::find_if(std::begin(kMoves), std::end(kMoves),
                                    [&event](const auto& entry) { return entry.first == event.key(); });
    return found == std::end(kMoves) ? std::nullopt : std::optional<IconMove>(found->second);
}

} // namespace

void IconKeys::setTitles(std::vector<QString> titles, std::vector<QStringList> keywords)
{
    m_typed.setTitles(std::move(titles), std::move(keywords));
}

bool IconKeys::chooses(const QKeyEvent& event) const
{
    if (withCommandModifier(event)) {
        return false;
    }
    return moveOf(event) || TypedFilter::isFilterText(event.text()) ||
           (event.key() == Qt::Key_Backspace && !m_typed.isEmpty());
}

std::optional<IconKeys::Answer> IconKeys::answer(const QKeyEvent& event, int focused, int iconCount, int iconsPerRow)
{
    if (withCommandModifier(event) || iconCount == 0) {
        return std::nullopt;
    }
    if (const std::optional<IconMove> move = moveOf(event)) {
        return Answer{Act::Focus, iconAfterMove(focused, *move, iconCount, iconsPerRow, m_typed.lit())};
    }
    if (event.key() == Qt::Key_Backspace) {
        // Taken even with nothing to take back, so that it never reaches a field.
        return Answer{m_typed.takeBackOne() ? Act::Filter : Act::Nothing, focused};
    }
    if (event.key() == Qt::Key_Escape) {
        // The first Escape takes the filter back; only one without a filter closes the popup.
        return m_typed.clear() ? std::optional<Answer>(Answer{Act::Filter, focused}) : std::nullopt;
    }
    if (const std::optional<Answer> digit = digitAnswer(event, iconCount)) {
        return digit;
    }
    return m_typed.type(event.text()) ? std::optional<Answer>(Answer{Act::Filter, focused}) : std::nullopt;
}

// Before anything is typed, 1 to 9 open the first nine icons as drawn; once a filter has begun, digits are part
// of it, as titles such as "Web 2.0" need them. A digit beyond the icons is taken and does nothing.
std::optional<IconKeys::Answer> IconKeys::digitAnswer(const QKeyEvent& event, int iconCount) const
{
    const QString text = event.text();
    if (!m_typed.isEmpty() || text.size() != 1 || text.at(0) < QLatin1Char('1') || text.at(0) > QLatin1Char('9')) {
        return std::nullopt;
    }
    const int icon = text.at(0).unicode() - '1';
    return Answer{icon < iconCount ? Act::Open : Act::Nothing, icon};
}

} // namespace ts::quicksearch
