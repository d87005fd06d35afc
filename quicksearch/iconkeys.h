#pragma once

#include "quicksearch/typedfilter.h"

#include <QStringList>
#include <optional>
#include <vector>

class QKeyEvent;

namespace ts::quicksearch {

// What a key does among the popup's icons: move the keyboard focus (arrows, Home, End), open an icon (a digit
// before anything is typed), or change the typed filter (letters, digits, Backspace, the first Escape). It holds
// what has been typed; the grid applies the answer.
class IconKeys final {
public:
    enum class Act { Nothing, Focus, Open, Filter };
    struct Answer {
        Act act;
        int icon = 0; // for Focus and Open
    };

    void setTitles(std::vector<QString> titles, std::vector<QStringList> keywords);
    const TypedFilter& typed() const { return m_typed; }

    // Whether the key is one to choose an icon with, typed anywhere in the view.
    bool chooses(const QKeyEvent& event) const;
    // The answer to a key with the focus on `focused`; none for a key that chooses nothing.
    std::optional<Answer> answer(const QKeyEvent& event, int focused, int iconCount, int iconsPerRow);

private:
    std::optional<Answer> digitAnswer(const QKeyEvent& event, int iconCount) const;

    TypedFilter m_typed;
};

} // namespace ts::quicksearch
