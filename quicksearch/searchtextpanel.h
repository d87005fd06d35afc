#pragma once

#include <QString>
#include <QWidget>

namespace ts::quicksearch {

class FlatMemo;

// The panel with the search text field below the icons. The field holds the text and may keep the keyboard focus
// while the window is too short to show the panel, so that Return searches the marked text at once; there Tab must
// not lead into it, and what the user types must not go into it.
class SearchTextPanel final : public QWidget {
public:
    explicit SearchTextPanel(QWidget& parent);

    FlatMemo& field() const { return *m_field; }
    // The field's text as a search takes it: trimmed.
    QString searchText() const;

    // Brought into reach with its whole text selected, or put out of reach.
    void open();
    void close();

private:
    FlatMemo* m_field = nullptr;
};

} // namespace ts::quicksearch
