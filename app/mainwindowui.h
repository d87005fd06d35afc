#pragma once

#include "app/editorservices.h"
#include "app/settingspage.h"

class QPushButton;
class QScrollArea;
class QWidget;

namespace ts {

namespace platform {
struct Platform;
} // namespace platform

class AboutPage;
class BarContainer;
class CollapsibleBar;
class EngineFormPage;
class EngineListPage;
struct StartValues;

// The widgets of the main window: four bars (settings, catalogue list, engine form, about) that scroll when the
// screen is too small, over a strip with Close and Help (and Quit,
// where no notification area offers it) that stays in reach. Built once, as a designer's form
// would be; what the widgets do is wired by the window.
class MainWindowUi final {
public:
    struct Services {
        SettingsPage::WindowServices settings;
        EditorServices editor;
    };

    void setup(QWidget& window, const StartValues& values, platform::Platform& platform, const Services& services);

    QScrollArea* scrollArea = nullptr;
    BarContainer* bars = nullptr;
    CollapsibleBar* settingsBar = nullptr;
    CollapsibleBar* listBar = nullptr;
    CollapsibleBar* formBar = nullptr;
    CollapsibleBar* aboutBar = nullptr;
    SettingsPage* settingsPage = nullptr;
    EngineListPage* listPage = nullptr;
    EngineFormPage* formPage = nullptr;
    AboutPage* aboutPage = nullptr;
    QWidget* bottomStrip = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* helpButton = nullptr;
    QPushButton* quitButton = nullptr;

private:
    void buildBars(QWidget& window, const StartValues& values, platform::Platform& platform, const Services& services);
    void buildBottomStrip(QWidget& window);
};

} // namespace ts
