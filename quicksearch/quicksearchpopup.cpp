#include "quicksearch/quicksearchpopup.h"

#include "catalogue/enginekeywords.h"
#include "catalogue/picturecache.h"
#include "common/picturesfolder.h"
#include "common/settingsfile.h"
#include "common/timinglog.h"
#include "language/messagekeys.h"
#include "platform/platform.h"
#include "quicksearch/componenthint.h"
#include "quicksearch/enginegrid.h"
#include "quicksearch/flatmemo.h"
#include "quicksearch/focusframe.h"
#include "quicksearch/iconview.h"
#include "quicksearch/modulemessages.h"
#include "quicksearch/optionspanel.h"
#include "quicksearch/popupnames.h"
#include "quicksearch/popupstyle.h"
#include "quicksearch/popuptranslation.h"
#include "quicksearch/qtext.h"
#include "quicksearch/searchtextpanel.h"
#include "quicksearch/searchurl.h"
#include "quicksearch/selectioncapture.h"
#include "quicksearch/shapecontrol.h"
#include "quicksearch/transparency.h"
#include "widgets/clicklabel.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <future>

namespace ts::quicksearch {

template <typename Handler> void QuickSearchPopup::guarded(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        if (!m_error) {
            m_error = std::current_exception();
        }
        close();
    }
}

QuickSearchPopup::QuickSearchPopup(const CallContext& context, platform::Platform& platform)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_pictureCache(std::async(std::launch::async | std::launch::deferred,
                                [dataFolder = context.dataFolder] { return pictures::PictureCache(dataFolder); })),
      m_context(context), m_platform(platform), m_searches(context, platform),
      m_drag(*this, [this] { m_views->keepDroppedPlace(); })
{
    setObjectName(names::name(names::kPopup));
    setWindowTitle(QString::fromUtf8("Tapseek"));
    // The caller decides when its application ends; a closing popup must never quit it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(style::formFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    createPanels();
    connectControls();
    m_activation.setSingleShot(true);
    m_activation.setInterval(0);
    connect(&m_activation, &QTimer::timeout, this,
            [this] { guarded([this] { m_platform.windows->activate(*this); }); });
    m_optionsPanel->resetLists();
}

// The focus frame goes first: the controls it watches lose the focus while the window is taken apart, and its
// handler reaches into the popup.
QuickSearchPopup::~QuickSearchPopup()
{
    delete m_focusFrame;
}

// The frame fills the window. Above it lie the icon view with the search text panel below it, taller together
// than the window while the panel is out of view, and the options panel, which covers both while it shows.
void QuickSearchPopup::createPanels()
{
    const qreal ratio = devicePixelRatioF();
    m_frame = new ShapeControl(*this, names::name(names::kFrame), ShapeControl::Kind::FilledRectangle, style::kOutline);
    setHint(*m_frame, QString::fromUtf8("Tapseek"));

    auto* content = new QWidget(this);
    m_iconView = new IconView(*content, ratio);
    m_searchPanel = new SearchTextPanel(*content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(m_iconView);
    column->addWidget(m_searchPanel);

    m_optionsPanel = new OptionsPanel(*this, ratio);
    m_optionsPanel->hide();
    m_optionsPanel->setEnabled(false);

    auto* layers = new QGridLayout(this);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->addWidget(m_frame, 0, 0);
    layers->addWidget(content, 0, 0, Qt::AlignTop | Qt::AlignLeft);
    layers->addWidget(m_optionsPanel, 0, 0, Qt::AlignTop | Qt::AlignLeft);

    auto* focusShape = new ShapeControl(*this, names::name(names::kFocusFrame), ShapeControl::Kind::Frame,
                                        palette().color(QPalette::Highlight));
    m_focusFrame = new FocusFrame(*focusShape, [this](QWidget* control) {
        if (control != nullptr) {
            m_iconView->showTitle(hintOf(*control));
        } else {
            m_iconView->showProgramName();
        }
    });
    m_views = std::make_unique<PopupViews>(*this, m_platform, *m_iconView, *m_searchPanel, *m_optionsPanel);

    for (QWidget* handle : m_iconView->dragHandles()) {
        m_drag.addHandle(*handle);
    }
    for (QWidget* handle : std::initializer_list<QWidget*>{m_frame, content, m_optionsPanel}) {
        m_drag.addHandle(*handle);
    }
    for (QLabel* label : m_optionsPanel->labels()) {
        m_drag.addHandle(*label);
    }
}

void QuickSearchPopup::connectControls()
{
    for (QWidget* control : std::initializer_list<QWidget*>{&m_iconView->closeButton(), &m_iconView->optionsButton(),
                                                            &m_iconView->editButton(), &m_optionsPanel->helpButton(),
                                                            &m_optionsPanel->saveButton()}) {
        m_focusFrame->follow(*control);
    }
    m_iconView->closeButton().setOnClick([this] { guarded([this] { close(); }); });
    m_iconView->optionsButton().setOnClick([this] { guarded([this] { m_views->openOptions(); }); });
    m_iconView->editButton().setOnClick([this] { guarded([this] { m_views->toggleSearchField(); }); });
    m_optionsPanel->helpButton().setOnClick([this] { guarded([this] { m_searches.openHelp(); }); });
    m_optionsPanel->saveButton().setOnClick([this] { guarded([this] { m_views->closeOptions(); }); });
    EngineGrid& grid = m_iconView->engines();
    grid.setOnHover([this](std::optional<int> left, std::optional<int> entered) {
        guarded([this, left, entered] { iconHovered(left, entered); });
    });
    grid.setOnFocus([this](std::optional<int> icon) { guarded([this, icon] { iconFocused(icon); }); });
    grid.setOnTyped([this](const QString& typed) { guarded([this, typed] { filterTyped(typed); }); });
    connect(&m_searchPanel->field(), &QPlainTextEdit::textChanged, this,
            [this] { guarded([this] { m_iconView->setTextButtonsEnabled(!searchText().isEmpty()); }); });
}

// The build, step by step; the window appears only when everything could be read.
void QuickSearchPopup::execute()
{
    TimingLog::mark("popup created");
    translatePopup(*this, m_context.dataFolder, m_context.programFolder);

    const QPoint pointer = m_platform.screens->currentCursorPosition();
    const std::string captured = toUtf8(readClipboardText(*m_platform.selection));
    TimingLog::mark("selection read");
    const QString marked = toQString(search::trimSearchText(captured));
    m_searches.setCapturedText(marked);
    m_searchPanel->field().setPlainText(marked);

    const SettingsFile settings(m_context.dataFolder);
    const int iconsPerRow = std::max(1, settings.iconCount());
    m_editShow = settings.editorShownValue();
    m_opacityPercent = settings.opacity();

    m_engines = CatalogueFile(m_context.dataFolder).load();
    m_choices = m_engines;
    for (const EngineGroup& group : GroupFile(m_context.dataFolder).load()) {
        std::vector<std::size_t> members = GroupFile::memberRows(group, m_engines);
        if (!members.empty()) {
            SearchEngine shown;
            shown.title = group.title;
            shown.keywords = group.keywords;
            m_choices.push_back(std::move(shown));
            m_groupMembers.push_back(std::move(members));
        }
    }
    EngineGrid& grid = m_iconView->engines();
    grid.showEngines(
        m_choices, m_pictureCache.get(), m_context.dataFolder + kPicturesFolder, iconsPerRow, devicePixelRatioF(),
        [this](std::size_t row) { guarded([this, row] { searchWithEngine(row); }); }, m_engines.size());
    m_iconView->fitIcons(grid.iconCount(), iconsPerRow, m_platform.screens->workAreaAt(pointer).size());
    m_views->start(pointer);
    m_platform.screens->moveCursor(pos());
    finishControls();
    m_layeredWindows = m_platform.windows->opacityAvailable();

    setWindowModality(Qt::ApplicationModal);
    TimingLog::mark("popup built");
    show();
    TimingLog::mark("popup shown");
    const std::future<void> firstPaint = m_platform.windows->prepareFirstPaint(*this);
    if (!m_error && isVisible()) {
        m_loop.exec(QEventLoop::DialogExec);
    }
    hide();
    TimingLog::mark("popup closed");
    if (m_error) {
        std::rethrow_exception(m_error);
    }
}

// Tab walks the buttons, then the options panel's buttons and the field where they can be reached, then the
// icons. The icons go first in the window's chain, which makes them the last stop before it starts again: the field
// may not take the focus yet (out of view it is passed over), so the chain cannot name the icons after it. The
// popup watches its controls for the pointer and for Enter in the field.
void QuickSearchPopup::finishControls()
{
    const std::vector<QWidget*> tabOrder{&m_iconView->engines(),        &m_iconView->closeButton(),
                                         &m_iconView->optionsButton(),  &m_iconView->editButton(),
                                         &m_optionsPanel->helpButton(), &m_optionsPanel->saveButton(),
                                         &m_searchPanel->field()};
    for (std::size_t i = 1; i < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }

    std::vector<QWidget*> watched;
    for (QWidget* widget : findChildren<QWidget*>(Qt::FindDirectChildrenOnly) + m_iconView->findChildren<QWidget*>()) {
        watched.push_back(widget);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{m_iconView, m_searchPanel, &m_searchPanel->field()}) {
        watched.push_back(widget);
    }
    for (QLabel* label : m_optionsPanel->labels()) {
        watched.push_back(label);
    }
    for (QWidget* widget : watched) {
        widget->installEventFilter(this);
    }
}

void QuickSearchPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded([this] { prepareFirstView(); });
    m_activation.start();
}

// The window and its icons are painted and flushed in one go; the queued mark runs right after that.
void QuickSearchPopup::paintEvent(QPaintEvent* event)
{
    if (!m_painted) {
        TimingLog::mark("popup paint begins");
    }
    QWidget::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        QMetaObject::invokeMethod(
            this, [] { TimingLog::mark("popup painted"); }, Qt::QueuedConnection);
    }
}

// The field holds the focus even out of view, so that Return searches the marked text at once.
void QuickSearchPopup::prepareFirstView()
{
    m_searchPanel->field().setFocus();
    applyOpacity();
    if (m_editShow == 1 || searchText().isEmpty()) {
        m_views->toggleSearchField();
    }
    if (searchText().isEmpty()) {
        m_iconView->setTextButtonsEnabled(false);
    }
}

void QuickSearchPopup::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    m_loop.quit();
}

// Another window became active, for instance the browser that a search opened: the popup has done its work.
void QuickSearchPopup::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) {
        return;
    }
    if (isActiveWindow()) {
        m_wasActive = true;
    } else if (m_wasActive && isVisible()) {
        close();
    }
}

void QuickSearchPopup::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    guarded([this] { mouseEntered(); });
}

void QuickSearchPopup::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    guarded([this] { mouseLeft(); });
}

void QuickSearchPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    m_enterPressed = m_enterPressed || isEnterKey(event->key());
    QWidget::keyPressEvent(event);
}

void QuickSearchPopup::keyReleaseEvent(QKeyEvent* event)
{
    guarded([this, event] { searchOnEnterRelease(*event); });
}

bool QuickSearchPopup::eventFilter(QObject* watched, QEvent* event)
{
    const bool inField = watched == &m_searchPanel->field();
    switch (event->type()) {
    case QEvent::Enter:
        guarded([this] { mouseEntered(); });
        break;
    case QEvent::Leave:
        guarded([this] { mouseLeft(); });
        break;
    case QEvent::KeyPress:
        if (inField && chooseIconByKey(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
        m_enterPressed = m_enterPressed || (inField && isEnterKey(static_cast<QKeyEvent*>(event)->key()));
        break;
    case QEvent::KeyRelease:
        // The popup sees the keys of its field first (a key preview).
        if (inField && isEnterKey(static_cast<QKeyEvent*>(event)->key())) {
            guarded([this, event] { searchOnEnterRelease(*static_cast<QKeyEvent*>(event)); });
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The options panel covers the title line: over it, the title keeps the program's name.
void QuickSearchPopup::mouseEntered()
{
    const QPoint pointer = m_platform.screens->cursorPosition();
    const QWidget* under = childAt(mapFromGlobal(pointer));
    if (under == nullptr) {
        return;
    }
    if (under == m_optionsPanel || m_optionsPanel->isAncestorOf(under)) {
        m_iconView->showProgramName();
    } else {
        m_iconView->showHovered(pointer);
    }
}

// As if each icon were a control of its own: the pointer leaves one, then enters the next.
void QuickSearchPopup::iconHovered(std::optional<int> left, std::optional<int> entered)
{
    if (left) {
        mouseLeft();
    }
    if (entered) {
        m_iconView->showHoveredIcon(entered);
    }
}

// The field keeps the focus out of view so that Return searches the marked text at once; the keys that choose an
// icon (arrows, letters, digits) take the keyboard into the icon grid, where it then stays.
bool QuickSearchPopup::chooseIconByKey(QKeyEvent& event)
{
    EngineGrid& grid = m_iconView->engines();
    if (m_searchPanel->field().takesTyping() || !grid.choosesWith(event)) {
        return false;
    }
    grid.setFocus(Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&grid, &event);
    return true;
}

// A filter taken back leaves the popup as it opened: the field out of view has the keyboard again, so that Return
// searches the marked text with the standard engine.
void QuickSearchPopup::filterTyped(const QString& typed)
{
    const EngineGrid& grid = m_iconView->engines();
    FlatMemo& field = m_searchPanel->field();
    if (typed.isEmpty() && !field.takesTyping()) {
        field.setFocus();
        return;
    }
    m_iconView->showFocusedIcon(grid.hasFocus() ? std::optional<int>(grid.focusedIcon()) : std::nullopt);
}

void QuickSearchPopup::iconFocused(std::optional<int> icon)
{
    EngineGrid& grid = m_iconView->engines();
    if (icon) {
        m_iconView->revealIcon(*icon);
        m_focusFrame->surround(grid, grid.iconRect(*icon));
        m_iconView->showFocusedIcon(icon);
    } else {
        m_focusFrame->clear();
        m_iconView->showProgramName();
    }
}

void QuickSearchPopup::mouseLeft()
{
    m_iconView->showProgramName();
    m_iconView->engines().clearHovered();
    applyOpacity();
}

void QuickSearchPopup::applyOpacity()
{
    quicksearch::applyOpacity(*this, percentToAlpha(m_opacityPercent), m_layeredWindows);
}

QString QuickSearchPopup::searchText() const
{
    return m_searchPanel->searchText();
}

// Enter released: the standard search of the field's text as shown, without the options; a text that begins with an
// engine's keyword and a blank ("w Kaffee") searches the rest with that engine, as a click on its icon would with
// the rest in the field. Only a release whose
// press the popup saw counts: Enter that confirms an item of an operator list is pressed in the list and
// released over the popup, and must not start a search that ignores the item just chosen.
void QuickSearchPopup::searchOnEnterRelease(const QKeyEvent& event)
{
    if (!isEnterKey(event.key()) || event.isAutoRepeat()) {
        return;
    }
    const bool pressedHere = m_enterPressed;
    m_enterPressed = false;
    if (!pressedHere || searchText().isEmpty()) {
        return;
    }
    FlatMemo& field = m_searchPanel->field();
    field.selectAll();
    m_searches.copyEditedText(searchText());
    const QString text = field.toPlainText();
    const auto chosen = keywords::split(toUtf8(text), m_choices);
    if (!chosen) {
        m_searches.searchStandard(text);
    } else if (chosen->engine >= m_engines.size()) {
        searchWithGroup(chosen->engine - m_engines.size(), toQString(chosen->text));
    } else {
        m_searches.searchWith(m_engines.at(chosen->engine), toQString(chosen->text), m_optionsPanel->options());
    }
}

void QuickSearchPopup::searchWithEngine(std::size_t row)
{
    if (searchText().isEmpty()) {
        return;
    }
    if (row >= m_engines.size()) {
        searchWithGroup(row - m_engines.size(), searchText());
        return;
    }
    m_searches.searchWith(m_engines.at(row), searchText(), m_optionsPanel->options());
    finishClickSearch();
}

// A browser opens them as tabs, in turn. So many at once that it would surprise are asked about first, and a no leaves
// the popup as it was.
void QuickSearchPopup::searchWithGroup(std::size_t group, const QString& text)
{
    constexpr std::size_t kAskAbove = 10;
    const std::vector<std::size_t>& members = m_groupMembers.at(group);
    if (members.size() > kAskAbove && !askLibraryQuestion(m_context, language::kGroupOpensMany,
                                                          std::to_string(members.size()), *m_platform.windows)) {
        return;
    }
    std::vector<const SearchEngine*> engines;
    for (const std::size_t row : members) {
        engines.push_back(&m_engines.at(row));
    }
    m_searches.searchWithAll(engines, text, m_optionsPanel->options());
    finishClickSearch();
}

void QuickSearchPopup::finishClickSearch()
{
    FlatMemo& field = m_searchPanel->field();
    field.setFocus();
    field.selectAll();
    m_searches.copyEditedText(searchText());
    close();
}

} // namespace ts::quicksearch
