/*
 * Creates the main window's widgets and leaves pointers to them in public members, so the window
 * can connect them afterwards. setup() builds the bars with their pages, puts them into a scroll
 * area and places the button strip below it. Qt's parent-child tree owns the widgets; the members
 * only point to them. setup() must run once, before any member is used.
 */
#include "app/mainwindowui.h"

#include "app/aboutpage.h"
#include "app/barcontainer.h"
#include "app/collapsiblebar.h"
#include "app/engineformpage.h"
#include "app/enginelistpage.h"
#include "app/mainwindownames.h"
#include "app/pagestyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace ts {
namespace {

QString nameOf(const char* name)
{
    return QString::fromUtf8(name);
}

} // namespace

void MainWindowUi::setup(QWidget& window, const StartValues& values, platform::Platform& platform,
                         const Services& services)
{
    window.setObjectName(nameOf(names::window::kWindow));
    buildBars(window, values, platform, services);
    // The bars were created without a parent; setWidget() below makes the scroll area their owner.
    scrollArea = new QScrollArea(&window);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setWidget(bars);
    // Needs the scroll area to exist, since the bars are measured against its viewport, the
    // visible part.
    bars->fillHeightOf(scrollArea->viewport());
    buildBottomStrip(window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the scroll area stretches, so the strip stays in view while the bars scroll.
    layout->addWidget(scrollArea, 1);
    layout->addWidget(bottomStrip);
}

void MainWindowUi::buildBars(QWidget& window, const StartValues& values, platform::Platform& platform,
                             const Services& services)
{
    namespace barNames = names::window;
    bars = new BarContainer(nameOf(barNames::kBarContainer), nullptr);
    settingsBar = new CollapsibleBar(nameOf(barNames::kSettingsBar), QStringLiteral("Einstellungen"), bars);
    listBar = new CollapsibleBar(nameOf(barNames::kListBar), QStringLiteral("Suchmaschinenliste"), bars);
    formBar = new CollapsibleBar(nameOf(barNames::kFormBar), QStringLiteral("Suchmaschine hinzufügen"), bars);
    aboutBar = new CollapsibleBar(nameOf(barNames::kAboutBar), QStringLiteral("Über..."), bars);
    settingsPage = new SettingsPage(values, platform, services.settings);
    listPage = new EngineListPage(services.editor, &window);
    // Depends on the list page created just before, whose catalogue the form works on.
    formPage = new EngineFormPage(listPage->catalogue(), services.editor, &window);
    aboutPage = new AboutPage;
    settingsBar->setPanel(settingsPage);
    listBar->setPanel(listPage);
    formBar->setPanel(formPage);
    aboutBar->setPanel(aboutPage);
    for (CollapsibleBar* bar : {settingsBar, listBar, formBar, aboutBar}) {
        // panel() is used here, so all setPanel() calls must come first.
        bar->panel()->setFont(pagestyle::font(8));
        bars->addBar(bar);
    }
}

void MainWindowUi::buildBottomStrip(QWidget& window)
{
    auto* strip = new QFrame(&window);
    strip->setObjectName(nameOf(names::window::kBottomStrip));
    strip->setFrameShape(QFrame::NoFrame);
    // The selector repeats the value of kBottomStrip; if the two differ, the strip loses its
    // ground and border.
    strip->setStyleSheet(QStringLiteral("#bg_panel { background: #F0F0F0; border-top: 1px solid #8C96B7; }"));
    closeButton = new QPushButton(QStringLiteral("Schließen"), strip);
    closeButton->setObjectName(nameOf(names::window::kCloseButton));
    helpButton = new QPushButton(QStringLiteral("Hilfe"), strip);
    helpButton->setObjectName(nameOf(names::window::kHelpButton));
    quitButton = new QPushButton(QStringLiteral("Beenden"), strip);
    quitButton->setObjectName(nameOf(names::window::kQuitButton));
    // A hidden widget takes no room in the layout, so no gap shows until the window reveals it.
    quitButton->hide();
    auto* layout = new QHBoxLayout(strip);
    layout->setContentsMargins(7, 3, 7, 4);
    layout->setSpacing(5);
    for (QPushButton* button : {closeButton, helpButton, quitButton}) {
        // A minimum, not a fixed size: longer translated captions can widen a button. At 25 pixels
        // plus margins of 3 and 4 the strip is 32 high.
        button->setMinimumSize(75, 25);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    bottomStrip = strip;
}

} // namespace ts
