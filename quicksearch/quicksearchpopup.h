#pragma once

#include "quicksearch/callcontext.h"
#include "quicksearch/windowdrag.h"

#include <QEventLoop>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <string>
#include <vector>

class QLabel;

namespace ts::platform {
struct Platform;
}

namespace ts::quicksearch {

class ComponentTable;
class FlatMemo;
class FocusFrame;
class ImageControl;
class OptionsPanel;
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
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void edit_Click();
    void extp_Click();
    void save_2_Click();
    void help_Click();
    void search_keyChange();
    void FormKeyUp(const QKeyEvent& event);
    void EngineIconClick(const ImageControl& icon);
    void openDirectAddress(const std::string& text);
    void copyEditedText();
    void mouseEntered();
    void mouseLeft();

    void createControls();
    void addComponents(ComponentTable& components);
    void createIcons(int iconsPerRow);
    void placeDecorations();
    void watchChildren();
    void setViewSize(QSize size);
    void setIconViewReachable(bool reachable);
    void applyOpacity();
    QString searchText() const;
    QWidget* controlAt(QPoint globalPosition) const;
    bool isIcon(const QWidget* control) const;
    template <typename Handler> void guarded(Handler&& handler);

    CallContext m_context;
    platform::Platform& m_platform;

    ShapeControl* sys_frame = nullptr;
    ShapeControl* rahmen = nullptr;
    QLabel* title_ = nullptr;
    ImageControl* close_ = nullptr;
    ImageControl* extp_ = nullptr;
    ImageControl* edit_ = nullptr;
    ShapeControl* linie_ = nullptr;
    ShapeControl* linie_2 = nullptr;
    OptionsPanel* config_frame = nullptr;
    FlatMemo* search_key = nullptr;
    FocusFrame* m_focusFrame = nullptr;
    std::vector<ImageControl*> m_icons;
    WindowDrag m_drag;

    QPoint m_pointer;
    QString m_captured; // the marked text as the field got it
    QPoint m_place;     // where the user wants the popup: the pointer, or where a drag left it
    QSize m_base;
    bool m_editPanelOpen = false;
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
