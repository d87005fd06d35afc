#pragma once

#include <QTimer>
#include <QWidget>

namespace ts {

// A bar with a header that rolls its panel open and shut, a few pixels at a time.
class CollapsibleBar final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    static constexpr int kHeaderHeight = 25;
    static constexpr int kBodyHeight = 250;
    static constexpr int kRollStep = 5;
    static constexpr int kRollIntervalMs = 5;

    CollapsibleBar(const QString& name, const QString& caption, QWidget* parent);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // The panel fills the body; it is enabled exactly while the bar is open.
    void setPanel(QWidget* panel);
    QWidget* panel() const { return m_panel; }

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // Without rolling, for a window that is not on screen yet.
    void setCollapsedAtOnce(bool collapsed);

    QSize sizeHint() const override;

signals:
    void expanding();
    void afterCollapsedChange(bool collapsed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rollStep();
    void finishChange();

    QString m_caption;
    QWidget* m_panel = nullptr;
    bool m_collapsed = true;
    int m_bodyHeight = 0;
    QTimer m_roll;
};

} // namespace ts
