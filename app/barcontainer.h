#pragma once

#include <QFrame>
#include <vector>

class QVBoxLayout;

namespace ts {

class CollapsibleBar;

// Stacks bars from the top; opening one closes the others.
class BarContainer final : public QFrame {
public:
    BarContainer(const QString& name, QWidget* parent);

    void addBar(CollapsibleBar* bar);
    // Opens the bar and closes the others at once, for a window about to be shown.
    void openAtOnce(CollapsibleBar* bar);
    // The size that shows every header and the tallest bar open.
    QSize sizeWithOneBarOpen() const;
    // The open bar grows to fill the height of the view that shows the bars, so a larger window shows more of it.
    void fillHeightOf(QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
    std::vector<CollapsibleBar*> m_bars;
    QWidget* m_view = nullptr;
};

} // namespace ts
