#pragma once

#include <QTimer>
#include <QWidget>

class QVBoxLayout;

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

    // The panel fills the body, which is as tall as the panel's layout wants and at least kBodyHeight; it is
    // enabled exactly while the bar is open. Any widget will do.
    void setPanel(QWidget* panel);
    QWidget* panel() const { return m_panel; }

    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // Without rolling, for a window that is not on screen yet.
    void setCollapsedAtOnce(bool collapsed);

    // The body's height that the panel needs, whatever the bar shows now.
    int fullBodyHeight() const;
    // The height the window has for an open body: the open bar fills it when that is more than its panel needs.
    void setRoom(int bodyHeight);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void expanding();
    void afterCollapsedChange(bool collapsed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rollStep();
    void finishChange();
    void setBodyHeight(int height);
    // A new text or font can make the panel taller; the open bar follows at once.
    void fitPanel();
    int openBodyHeight() const;

    QString m_caption;
    QVBoxLayout* m_layout;
    QWidget* m_panel = nullptr;
    bool m_collapsed = true;
    int m_bodyHeight = 0;
    int m_room = 0;
    QTimer m_roll;
};

} // namespace ts
