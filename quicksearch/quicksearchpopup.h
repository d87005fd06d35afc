#pragma once

#include "catalogue/cataloguefile.h"
#include "catalogue/groupfile.h"
#include "catalogue/picturecache.h"
#include "quicksearch/callcontext.h"
#include "quicksearch/popupsearches.h"
#include "quicksearch/popupviews.h"
#include "quicksearch/windowdrag.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace ts::platform {
struct Platform;
}

namespace ts::quicksearch {

class FocusFrame;
class IconView;
class OptionsPanel;
class SearchTextPanel;
class ShapeControl;

// The quick search popup: one icon per enabled engine at the mouse pointer, a search text panel and an options
// panel. It lives for one HotKey_ call, on the caller's stack, and closes as soon as another window becomes
// active. Event handlers never let an exception into the event loop: the first one is kept, closes the popup
// and is thrown again by execute().
class QuickSearchPopup final : public QWidget {
public:
    QuickSearchPopup(const CallContext& context, platform::Platform& platform);
    ~QuickSearchPopup() override;
    QuickSearchPopup(const QuickSearchPopup&) = delete;
    QuickSearchPopup& operator=(const QuickSearchPopup&) = delete;

    // Builds the popup from the files of the data folder, shows it modally and returns when it has closed.
    void execute();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void createPanels();
    void connectControls();
    void finishControls();
    void prepareFirstView();
    void searchWithEngine(std::size_t row);
    // Every enabled member of the group, in catalogue order, as a click on each would.
    void searchWithGroup(std::size_t group, const QString& text);
    void finishClickSearch();
    void searchOnEnterRelease(const QKeyEvent& event);
    void mouseEntered();
    void mouseLeft();
    void iconHovered(std::optional<int> left, std::optional<int> entered);
    void iconFocused(std::optional<int> icon);
    bool chooseIconByKey(QKeyEvent& event);
    void filterTyped(const QString& typed);
    void applyOpacity();
    QString searchText() const;
    template <typename Handler> void guarded(Handler&& handler);

    // Comparing every cached picture with its file takes a while with many engines: it runs beside the build and
    // is waited for only where the pictures are needed. First of the members, so that it runs while the window is
    // put together, which keeps the other core free when the selection is read (a round trip through two programs).
    std::future<pictures::PictureCache> m_pictureCache;
    CallContext m_context;
    platform::Platform& m_platform;
    PopupSearches m_searches;

    ShapeControl* m_frame = nullptr;
    IconView* m_iconView = nullptr;
    SearchTextPanel* m_searchPanel = nullptr;
    OptionsPanel* m_optionsPanel = nullptr;
    FocusFrame* m_focusFrame = nullptr;
    std::unique_ptr<PopupViews> m_views;
    WindowDrag m_drag;

    std::vector<SearchEngine> m_engines; // as read; an icon names its engine by its row here
    // What the icons show: the engines, then one entry per group that has members to open. A row past the
    // engines is the group of that place in m_groupMembers.
    std::vector<SearchEngine> m_choices;
    std::vector<std::vector<std::size_t>> m_groupMembers; // rows in m_engines
    int m_opacityPercent = 100;
    int m_editShow = 0;
    bool m_layeredWindows = false;
    bool m_wasActive = false;
    bool m_painted = false;
    bool m_enterPressed = false;

    QEventLoop m_loop;
    QTimer m_activation;
    std::exception_ptr m_error;
};

} // namespace ts::quicksearch
