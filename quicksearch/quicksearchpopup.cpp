#include "quicksearch/quicksearchpopup.h"

#include "catalogue/cataloguefile.h"
#include "common/settingsfile.h"
#include "common/timinglog.h"
#include "language/messagekeys.h"
#include "platform/platform.h"
#include "quicksearch/componenttable.h"
#include "quicksearch/flatmemo.h"
#include "quicksearch/focusframe.h"
#include "quicksearch/imagecontrol.h"
#include "quicksearch/modulemessages.h"
#include "quicksearch/optionspanel.h"
#include "quicksearch/pictures.h"
#include "quicksearch/popuplayout.h"
#include "quicksearch/popuptranslation.h"
#include "quicksearch/qtext.h"
#include "quicksearch/searchurl.h"
#include "quicksearch/selectioncapture.h"
#include "quicksearch/shapecontrol.h"
#include "quicksearch/standardsearch.h"
#include "quicksearch/transparency.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
#include <initializer_list>
#include <optional>

namespace ts::quicksearch {
namespace {

const QColor kOutline(92, 105, 148);
const QColor kLineColour(140, 150, 183);
constexpr int kSearchFieldHeight = 45;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QFont formFont()
{
    QFont font;
    font.setFamilies({text("MS Sans Serif"), text("DejaVu Sans"), text("sans-serif")});
    font.setPixelSize(11);
    return font;
}

void moveLeft(QWidget& widget, int left)
{
    widget.move(left, widget.y());
}

// Out of view the field keeps its text and may keep the focus, but Tab must not lead into it.
void hideSearchField(FlatMemo& field)
{
    moveLeft(field, layout::kOutOfView);
    field.setFocusPolicy(Qt::NoFocus);
}

} // namespace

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
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_context(context),
      m_platform(platform), m_drag(*this, [this] { m_place = pos(); })
{
    setObjectName(text("ts_form"));
    setWindowTitle(text("Tapseek"));
    // The caller decides when its application ends; a closing popup must never quit it.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(formFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);
    createControls();
    m_activation.setSingleShot(true);
    m_activation.setInterval(0);
    connect(&m_activation, &QTimer::timeout, this,
            [this] { guarded([this] { m_platform.windows->activate(*this); }); });
    FormCreate();
}

QuickSearchPopup::~QuickSearchPopup() = default;

// Starting places out of view; the build and the panels move them where they belong.
void QuickSearchPopup::createControls()
{
    sys_frame = new ShapeControl(*this, text("sys_frame"), ShapeControl::Kind::FilledRectangle, kOutline);
    sys_frame->setGeometry(0, 0, 257, 89);
    setHint(*sys_frame, text("Tapseek"));

    rahmen = new ShapeControl(*this, text("rahmen"), ShapeControl::Kind::DottedFrame, kOutline);
    rahmen->setGeometry(20, 20, 18, 18);
    rahmen->setAttribute(Qt::WA_TransparentForMouseEvents);
    rahmen->hide();

    title_ = new QLabel(text("Tapseek"), this);
    title_->setObjectName(text("title_"));
    // The title line shows engine titles, which may come from anybody: markup in one must stay text.
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(smallFont());
    QPalette titleColours = title_->palette();
    titleColours.setColor(QPalette::WindowText, kOutline);
    title_->setPalette(titleColours);
    title_->setGeometry(18, 2, 56, 12);

    close_ = new ImageControl(*this, text("close_"), builtInPicture("close_"));
    setHint(*close_, text("Close"));
    extp_ = new ImageControl(*this, text("extp_"), builtInPicture("extp_"));
    setHint(*extp_, text("Suchoptionen"));
    edit_ = new ImageControl(*this, text("edit_"), builtInPicture("edit_"));
    setHint(*edit_, text("Search text edit"));

    linie_ = new ShapeControl(*this, text("linie_"), ShapeControl::Kind::Line, kLineColour);
    linie_->setGeometry(72, 112, 150, 1);
    setHint(*linie_, text("Tapseek"));
    linie_2 = new ShapeControl(*this, text("linie_2"), ShapeControl::Kind::Line, kLineColour);
    linie_2->setGeometry(56, 120, 1, 50);
    setHint(*linie_2, text("Tapseek"));

    config_frame = new OptionsPanel(*this);
    config_frame->move(413, 3);
    config_frame->hide();
    config_frame->setEnabled(false);

    search_key = new FlatMemo(*this, text("search_key"), kOutline);
    search_key->setGeometry(456, 184, 281, kSearchFieldHeight);
    search_key->setFocusPolicy(Qt::NoFocus);

    auto* focusShape =
        new ShapeControl(*this, text("focus_frame"), ShapeControl::Kind::Frame, palette().color(QPalette::Highlight));
    m_focusFrame = new FocusFrame(*focusShape, [this](QWidget* control) {
        title_->setText(control != nullptr ? hintOf(*control) : text("Tapseek"));
        title_->adjustSize();
    });
    for (QWidget* control : std::initializer_list<QWidget*>{close_, extp_, edit_, &config_frame->helpButton(),
                                                            &config_frame->saveButton()}) {
        m_focusFrame->follow(*control);
    }

    close_->setOnClick([this] { guarded([this] { close(); }); });
    extp_->setOnClick([this] { guarded([this] { extp_Click(); }); });
    edit_->setOnClick([this] { guarded([this] { edit_Click(); }); });
    config_frame->helpButton().setOnClick([this] { guarded([this] { help_Click(); }); });
    config_frame->saveButton().setOnClick([this] { guarded([this] { save_2_Click(); }); });
    connect(search_key, &QPlainTextEdit::textChanged, this, [this] { guarded([this] { search_keyChange(); }); });

    for (QWidget* handle : std::initializer_list<QWidget*>{sys_frame, title_, linie_, linie_2, config_frame}) {
        m_drag.addHandle(*handle);
    }
    for (QLabel* label : config_frame->labels()) {
        m_drag.addHandle(*label);
    }
}

void QuickSearchPopup::FormCreate()
{
    config_frame->resetLists();
}

void QuickSearchPopup::addComponents(ComponentTable& components)
{
    components.add(*sys_frame);
    components.add(*rahmen);
    components.add(*title_, [this](const QString& caption) {
        title_->setText(caption);
        title_->adjustSize();
    });
    components.add(*close_);
    components.add(*extp_);
    components.add(*edit_);
    components.add(*linie_);
    components.add(*linie_2);
    config_frame->addComponents(components);
    components.add(*search_key);
    search_key->addComponents(components);
}

// The build, step by step; the window appears only when everything could be read.
void QuickSearchPopup::execute()
{
    TimingLog::mark("popup created");
    ComponentTable components;
    addComponents(components);
    translatePopup(m_context.dataFolder, m_context.programFolder, SettingsFile::kFileName, components);

    m_pointer = m_platform.screens->cursorPosition();
    const std::string captured = toUtf8(readClipboardText(*m_platform.selection));
    TimingLog::mark("selection read");
    m_captured = toQString(search::trimSearchText(captured));
    search_key->setPlainText(m_captured);

    const SettingsFile settings(m_context.dataFolder);
    const int iconsPerRow = std::max(1, settings.iconCount());
    m_editShow = settings.editorShownValue();
    m_opacityPercent = settings.opacity();

    createIcons(iconsPerRow);
    m_place = m_pointer;
    setViewSize(layout::popupSize(static_cast<int>(m_icons.size()), iconsPerRow));
    m_platform.screens->moveCursor(pos());
    placeDecorations();
    watchChildren();
    m_base = size();
    m_layeredWindows = m_platform.windows->opacityAvailable();

    setWindowModality(Qt::ApplicationModal);
    TimingLog::mark("popup built");
    show();
    TimingLog::mark("popup shown");
    if (!m_error && isVisible()) {
        m_loop.exec(QEventLoop::DialogExec);
    }
    hide();
    TimingLog::mark("popup closed");
    if (m_error) {
        std::rethrow_exception(m_error);
    }
}

void QuickSearchPopup::createIcons(int iconsPerRow)
{
    const std::string pictures = m_context.dataFolder + "s_img/";
    for (const SearchEngine& engine : CatalogueFile(m_context.dataFolder).load()) {
        if (!engine.enabled) {
            continue;
        }
        const int number = static_cast<int>(m_icons.size()) + 1;
        const std::string path = pictures + engine.picture.value_or(SettingsFile::kMissingText);
        auto* icon = new ImageControl(*this, text("IMG_") + QString::number(number), enginePicture(path),
                                      QSize(layout::kIconSize, layout::kIconSize));
        icon->move(layout::iconPosition(number - 1, iconsPerRow));
        setHint(*icon, toQString(engine.title));
        icon->setOnClick([this, icon] { guarded([this, icon] { EngineIconClick(*icon); }); });
        m_focusFrame->follow(*icon);
        m_icons.push_back(icon);
    }
}

void QuickSearchPopup::placeDecorations()
{
    sys_frame->setGeometry(rect());
    linie_->setGeometry(15, 15, width() - 3, 1);
    title_->move(18, 2);
    title_->adjustSize();
    linie_2->setGeometry(15, 0, 1, height() - 1);
    close_->move(3, 3);
    extp_->move(3, 14);
    edit_->move(3, 25);
    title_->raise();
    linie_->lower();
    linie_2->lower();
    sys_frame->lower();
}

void QuickSearchPopup::watchChildren()
{
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        child->installEventFilter(this);
    }
    for (QLabel* label : config_frame->labels()) {
        label->installEventFilter(this);
    }
}

void QuickSearchPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded([this] { FormShow(); });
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
void QuickSearchPopup::FormShow()
{
    search_key->setFocus();
    applyOpacity();
    if (m_editShow == 1 || searchText().isEmpty()) {
        edit_Click();
    }
    if (searchText().isEmpty()) {
        edit_->setEnabled(false);
        extp_->setEnabled(false);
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

void QuickSearchPopup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sys_frame->setGeometry(rect());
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
    guarded([this, event] { FormKeyUp(*event); });
}

bool QuickSearchPopup::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Enter:
        if (widget->parentWidget() == this) {
            guarded([this] { mouseEntered(); });
        }
        break;
    case QEvent::Leave:
        if (widget->parentWidget() == this) {
            guarded([this] { mouseLeft(); });
        }
        break;
    case QEvent::KeyPress:
        m_enterPressed = m_enterPressed || (widget == search_key && isEnterKey(static_cast<QKeyEvent*>(event)->key()));
        break;
    case QEvent::KeyRelease:
        // The popup sees the keys of its field first (a key preview).
        if (widget == search_key && isEnterKey(static_cast<QKeyEvent*>(event)->key())) {
            guarded([this, event] { FormKeyUp(*static_cast<QKeyEvent*>(event)); });
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* QuickSearchPopup::controlAt(QPoint globalPosition) const
{
    QWidget* control = childAt(mapFromGlobal(globalPosition));
    while (control != nullptr && control->parentWidget() != this) {
        control = control->parentWidget();
    }
    return control;
}

bool QuickSearchPopup::isIcon(const QWidget* control) const
{
    return std::find(m_icons.begin(), m_icons.end(), control) != m_icons.end();
}

void QuickSearchPopup::mouseEntered()
{
    QWidget* control = controlAt(m_platform.screens->cursorPosition());
    if (control == nullptr) {
        return;
    }
    title_->setText(hintOf(*control));
    if (dynamic_cast<ImageControl*>(control) == nullptr) {
        title_->setText(text("Tapseek"));
    } else if (isIcon(control)) {
        rahmen->setGeometry(control->x() - 1, control->y() - 1, 20, 20);
        rahmen->show();
    }
    title_->adjustSize();
}

void QuickSearchPopup::mouseLeft()
{
    title_->setText(text("Tapseek"));
    title_->adjustSize();
    rahmen->hide();
    applyOpacity();
}

// Every view keeps the whole window inside the work area of the pointer's screen. The place itself stays as the
// user left it, so that a smaller view comes back exactly where it was before a larger one pushed it aside.
void QuickSearchPopup::setViewSize(QSize size)
{
    setFixedSize(size);
    move(layout::placeInWorkArea(m_place, size, m_platform.screens->workAreaAt(m_place)));
}

void QuickSearchPopup::applyOpacity()
{
    quicksearch::applyOpacity(*this, percentToAlpha(m_opacityPercent), m_layeredWindows);
}

QString QuickSearchPopup::searchText() const
{
    return toQString(search::trimSearchText(toUtf8(search_key->toPlainText())));
}

void QuickSearchPopup::edit_Click()
{
    if (size() == m_base) {
        m_editPanelOpen = true;
        const QSize taller(width(), height() + search_key->height());
        setViewSize(taller);
        search_key->setGeometry(0, taller.height() - search_key->height(), taller.width(), search_key->height());
        search_key->setFocusPolicy(Qt::StrongFocus);
        search_key->raise();
        search_key->setFocus();
        search_key->selectAll();
    } else {
        m_editPanelOpen = false;
        setViewSize(m_base);
        hideSearchField(*search_key);
    }
}

// Under the options panel the icons and buttons cannot be seen, so Tab must not lead to them either.
void QuickSearchPopup::setIconViewReachable(bool reachable)
{
    const Qt::FocusPolicy policy = reachable ? Qt::TabFocus : Qt::NoFocus;
    for (QWidget* button : std::initializer_list<QWidget*>{close_, extp_, edit_}) {
        button->setFocusPolicy(policy);
    }
    for (ImageControl* icon : m_icons) {
        icon->setFocusPolicy(policy);
    }
}

// A focus on an icon or button would be hidden under the panel: it moves to the panel's OK.
void QuickSearchPopup::extp_Click()
{
    const bool focusCovered = focusWidget() != nullptr && focusWidget() != search_key;
    hideSearchField(*search_key);
    setIconViewReachable(false);
    setViewSize(QSize(OptionsPanel::kWidth, OptionsPanel::kHeight));
    config_frame->setEnabled(true);
    config_frame->move(0, 0);
    config_frame->show();
    config_frame->raise();
    if (focusCovered) {
        config_frame->saveButton().setFocus();
    }
}

void QuickSearchPopup::save_2_Click()
{
    if (size() == m_base) {
        return;
    }
    const bool focusInPanel = config_frame->isAncestorOf(focusWidget());
    setViewSize(m_base);
    hideSearchField(*search_key);
    setIconViewReachable(true);
    moveLeft(*config_frame, layout::kOutOfView);
    config_frame->hide();
    config_frame->setEnabled(false);
    if (m_editPanelOpen) {
        edit_Click();
    } else if (focusInPanel) {
        extp_->setFocus();
    }
}

void QuickSearchPopup::help_Click()
{
    openInBrowser(m_context, m_platform, m_context.programFolder + "ts_help.htm");
}

void QuickSearchPopup::search_keyChange()
{
    const bool hasText = !searchText().isEmpty();
    edit_->setEnabled(hasText);
    extp_->setEnabled(hasText);
}

// Enter released: the standard search of the field's text as shown, without the options. Only a release whose
// press the popup saw counts: Enter that confirms an item of an operator list is pressed in the list and
// released over the popup, and must not start a search that ignores the item just chosen.
void QuickSearchPopup::FormKeyUp(const QKeyEvent& event)
{
    if (!isEnterKey(event.key()) || event.isAutoRepeat()) {
        return;
    }
    const bool pressedHere = m_enterPressed;
    m_enterPressed = false;
    if (!pressedHere || searchText().isEmpty()) {
        return;
    }
    search_key->selectAll();
    copyEditedText();
    runStandardSearch(m_context, m_platform, search_key->toPlainText());
}

void QuickSearchPopup::EngineIconClick(const ImageControl& icon)
{
    if (searchText().isEmpty()) {
        return;
    }
    const std::string searchText = limitedSearchText(m_context, *m_platform.windows, toUtf8(this->searchText()));
    const CatalogueFile catalogue(m_context.dataFolder);
    const std::string title = toUtf8(hintOf(icon));
    const std::string url = catalogue.readKey(title, CatalogueFile::kUrl).value_or(SettingsFile::kMissingText);
    const std::string coding = catalogue.readKey(title, CatalogueFile::kCoding).value_or(SettingsFile::kMissingText);
    if (search::isDirectAddressTemplate(url)) {
        openDirectAddress(searchText);
    } else {
        const search::SearchOptions options = config_frame->options();
        openInBrowser(m_context, m_platform, search::buildSearchUrl(url, coding, searchText, &options));
    }
    search_key->setFocus();
    search_key->selectAll();
    copyEditedText();
    close();
}

// The marked text may come from anybody: what is no web or mail address is refused rather than handed to a
// program that the desktop keeps for files or other schemes.
void QuickSearchPopup::openDirectAddress(const std::string& text)
{
    if (const std::optional<std::string> address = search::makeDirectAddress(text)) {
        openInBrowser(m_context, m_platform, *address);
    } else {
        showLibraryMessage(m_context, language::kNotAnAddress, *m_platform.windows);
    }
}

// The marked text is still where the user marked it, and the clipboard holds what the user copied last; only a
// text changed here would be lost without a copy.
void QuickSearchPopup::copyEditedText()
{
    const QString text = searchText();
    if (text != m_captured) {
        m_platform.selection->copyToClipboard(text);
    }
}

} // namespace ts::quicksearch
