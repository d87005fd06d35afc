#include "quicksearch/iconview.h"

#include "quicksearch/componenthint.h"
#include "quicksearch/enginegrid.h"
#include "quicksearch/pictures.h"
#include "quicksearch/popuplayout.h"
#include "quicksearch/popupnames.h"
#include "quicksearch/popupstyle.h"
#include "quicksearch/shapecontrol.h"
#include "widgets/clicklabel.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <memory>

namespace ts::quicksearch {
namespace {

// Rows and columns of the view's grid: the title row over the title line over the icons, and the button column
// beside the button line beside them. A last row of one pixel keeps the button line off the window's frame.
constexpr int kTitleRow = 0;
constexpr int kTitleLineRow = 1;
constexpr int kIconRow = 2;
constexpr int kBottomRow = 3;
constexpr int kButtonColumn = 0;
constexpr int kButtonLineColumn = 1;
constexpr int kIconColumn = 2;

ClickLabel* button(QWidget& parent, const char* name, const char* hint, qreal devicePixelRatio)
{
    auto* control = new ClickLabel(parent, names::name(name), builtInPicture(name, devicePixelRatio));
    // A press on a disabled button must not reach the view below, which would drag the window.
    control->setAttribute(Qt::WA_NoMousePropagation);
    setHint(*control, QString::fromUtf8(hint));
    return control;
}

ShapeControl* line(QWidget& parent, const char* name)
{
    auto* control = new ShapeControl(parent, names::name(name), ShapeControl::Kind::Line, style::kLineColour);
    setHint(*control, QString::fromUtf8("Tapseek"));
    return control;
}

} // namespace

IconView::IconView(QWidget& parent, qreal devicePixelRatio) : QWidget(&parent)
{
    m_title = new QLabel(QString::fromUtf8("Tapseek"), this);
    m_title->setObjectName(names::name(names::kTitle));
    // The title line shows engine titles, which may come from anybody: markup in one must stay text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(style::smallFont());
    // A long title runs to the window's edge and is cut there; it never widens the view.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QPalette titleColours = m_title->palette();
    titleColours.setColor(QPalette::WindowText, style::kOutline);
    m_title->setPalette(titleColours);

    m_close = button(*this, names::kCloseButton, "Close", devicePixelRatio);
    m_options = button(*this, names::kOptionsButton, "Suchoptionen", devicePixelRatio);
    m_edit = button(*this, names::kEditButton, "Search text edit", devicePixelRatio);
    m_titleLine = line(*this, names::kTitleLine);
    m_titleLine->setFixedHeight(1);
    m_buttonLine = line(*this, names::kButtonLine);
    m_buttonLine->setFixedWidth(1);
    m_engines = new EngineGrid(*this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnMinimumWidth(kButtonColumn, layout::kStripExtent);
    grid->setColumnStretch(kIconColumn, 1);
    grid->setRowMinimumHeight(kTitleRow, layout::kStripExtent);
    grid->setRowStretch(kIconRow, 1);
    grid->setRowMinimumHeight(kBottomRow, 1);

    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->setContentsMargins(layout::kButtonInset, layout::kButtonInset, 0, 0);
    buttonColumn->setSpacing(layout::kButtonGap);
    for (ClickLabel* control : buttons()) {
        buttonColumn->addWidget(control, 0, Qt::AlignLeft);
    }
    buttonColumn->addStretch(1);
    grid->addLayout(buttonColumn, kTitleRow, kButtonColumn, kBottomRow, 1);
    grid->addWidget(m_buttonLine, kTitleRow, kButtonLineColumn, kBottomRow, 1);

    m_titleRow = new QHBoxLayout;
    m_titleRow->setContentsMargins(layout::kTitleInset, layout::kTitleInset, layout::kTitleInset, 0);
    m_titleRow->addWidget(m_title, 1, Qt::AlignTop);
    grid->addLayout(m_titleRow, kTitleRow, kIconColumn);
    grid->addWidget(m_titleLine, kTitleLineRow, kButtonLineColumn, 1, 2);
    grid->addWidget(m_engines, kIconRow, kIconColumn);

    // The title is drawn over the lines where they meet.
    m_title->raise();
}

void IconView::fitIcons(int iconCount, int iconsPerRow, QSize workArea)
{
    const QSize designed = layout::popupSize(iconCount, iconsPerRow);
    const QSize size =
        layout::fitInWorkArea(designed, workArea, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    if (size != designed && m_scroller == nullptr) {
        scrollIcons();
    }
    setFixedSize(size);
}

// Only a catalogue too large for the screen gets the scroll area: every other popup keeps the design's plain
// view, and costs nothing more to build.
void IconView::scrollIcons()
{
    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    // Tab goes from icon to icon; neither the area nor its bars are stops of their own.
    for (QWidget* part : std::initializer_list<QWidget*>{m_scroller, m_scroller->horizontalScrollBar(),
                                                         m_scroller->verticalScrollBar()}) {
        part->setFocusPolicy(Qt::NoFocus);
    }
    // The item that held the grid is handed back to be deleted.
    std::unique_ptr<QLayoutItem>(layout()->replaceWidget(m_engines, m_scroller));
    // Never smaller than its icons; larger where the view is, so that it paints the whole view white.
    m_engines->setMinimumSize(m_engines->sizeHint());
    m_scroller->setWidgetResizable(true);
    m_scroller->setWidget(m_engines);
}

void IconView::revealIcon(int icon)
{
    if (m_scroller == nullptr) {
        return;
    }
    const QPoint centre = m_engines->iconRect(icon).center();
    const int reach = layout::kIconSize / 2 + layout::kIconGap;
    m_scroller->ensureVisible(centre.x(), centre.y(), reach, reach);
}

void IconView::showHovered(QPoint globalPosition)
{
    QWidget* control = childAt(mapFromGlobal(globalPosition));
    if (control == m_engines) {
        showHoveredIcon(m_engines->iconAt(m_engines->mapFromGlobal(globalPosition)));
        return;
    }
    while (control != nullptr && control != this && dynamic_cast<ClickLabel*>(control) == nullptr) {
        control = control->parentWidget();
    }
    if (control == nullptr || control == this) {
        showProgramName();
        return;
    }
    showTitle(hintOf(*control));
}

// The space between the icons is the view's own: it shows the program's name.
void IconView::showHoveredIcon(std::optional<int> icon)
{
    if (!icon) {
        showProgramName();
        return;
    }
    showTitle(m_engines->title(*icon));
    m_engines->markHovered(*icon);
    // The first nine icons open with a digit as long as nothing is typed to filter them.
    if (*icon < 9 && m_engines->typed().isEmpty()) {
        if (m_digitHint == nullptr) {
            m_digitHint = new QLabel(this);
            m_digitHint->setObjectName(names::name(names::kDigitHint));
            m_digitHint->setFont(m_title->font());
            m_digitHint->setPalette(m_title->palette());
            m_titleRow->addWidget(m_digitHint, 0, Qt::AlignTop | Qt::AlignRight);
            m_digitHint->raise();
        }
        m_digitHint->setText(QString::number(*icon + 1));
        m_digitHint->show();
    }
}

void IconView::showTitle(const QString& text)
{
    m_title->setText(text);
    if (m_digitHint != nullptr) {
        m_digitHint->hide();
    }
}

void IconView::showFocusedIcon(std::optional<int> icon)
{
    const TypedFilter& typed = m_engines->typed();
    // A filter that names nothing shows only what was typed: Return opens nothing then.
    const QString title = icon && typed.isLit(*icon) ? m_engines->title(*icon) : QString();
    showTitle(typed.isEmpty() ? title : typed.text() + QStringLiteral(": ") + title);
}

void IconView::showProgramName()
{
    showTitle(QString::fromUtf8("Tapseek"));
}

void IconView::setTextButtonsEnabled(bool enabled)
{
    m_edit->setEnabled(enabled);
    m_options->setEnabled(enabled);
}

void IconView::setReachable(bool reachable)
{
    for (ClickLabel* control : buttons()) {
        control->setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
    }
    m_engines->setReachable(reachable);
}

std::vector<QWidget*> IconView::dragHandles()
{
    // The grid hands a press between its icons on to the view.
    return {this, m_title, m_titleLine, m_buttonLine};
}

} // namespace ts::quicksearch
