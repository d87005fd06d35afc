// Loads TS_dll.so from a program folder, calls HotKey_ and unloads it again, as TS does for every hotkey press.
// After each unload the module's old address range is made inaccessible, so a pointer that outlived the
// module crashes at once instead of reaching the next copy, which glibc would map at the same address.
//
//   ts_testhost --program DIR/ --data DIR/ [--mode N] [--cycles N] [--probe FILE] [--report FILE]
//               [--auto] [--stay]
//
// --probe writes the popup's state (widgets, and the parts that widgets draw themselves, found by name) as JSON
// whenever it changes; --report receives the messages shown, errors and unloads; --auto drives each popup through
// one of several paths and answers message boxes in advance; --stay keeps the application running after the last
// call (so it can still answer for the clipboard) until it is terminated.

#include "widgets/messageboxanswers.h"
#include "widgets/namedpartsquery.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <optional>
#include <string>
#include <sys/mman.h>

namespace {

using HotKeyFunction = void (*)(bool, const char*, const char*, std::int32_t);

struct Options {
    std::string programFolder;
    std::string dataFolder;
    int mode = 0;
    int cycles = 1;
    QString probeFile;
    QString reportFile;
    bool automatic = false;
    bool stay = false;
};

Options parseOptions(const QStringList& args)
{
    Options options;
    for (int i = 1; i < args.size(); ++i) {
        const QString name = args[i];
        const auto next = [&] {
            return i + 1 < args.size() ? args[++i] : QString();
        };
        if (name == QString::fromUtf8("--program")) {
            options.programFolder = next().toStdString();
        } else if (name == QString::fromUtf8("--data")) {
            options.dataFolder = next().toStdString();
        } else if (name == QString::fromUtf8("--mode")) {
            options.mode = next().toInt();
        } else if (name == QString::fromUtf8("--cycles")) {
            options.cycles = next().toInt();
        } else if (name == QString::fromUtf8("--probe")) {
            options.probeFile = next();
        } else if (name == QString::fromUtf8("--report")) {
            options.reportFile = next();
        } else if (name == QString::fromUtf8("--auto")) {
            options.automatic = true;
        } else if (name == QString::fromUtf8("--stay")) {
            options.stay = true;
        }
    }
    return options;
}

class Report {
public:
    explicit Report(const QString& path) : m_file(path)
    {
        if (!path.isEmpty()) {
            m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered);
        }
    }
    void line(const QString& kind, QString text = QString())
    {
        text.replace(QString::fromUtf8("\n"), QString::fromUtf8("\\n"));
        const QByteArray bytes = (kind + QString::fromUtf8(" ") + text + QString::fromUtf8("\n")).toUtf8();
        if (m_file.isOpen()) {
            m_file.write(bytes);
        }
        std::fputs(bytes.constData(), stdout);
        std::fflush(stdout);
    }

private:
    QFile m_file;
};

QWidget* visibleTopLevel(const char* objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == QString::fromUtf8(objectName)) {
            return widget;
        }
    }
    return nullptr;
}

QMessageBox* visibleMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

QJsonArray rectJson(const QRect& r)
{
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

// The controls that a widget draws itself under names of their own (the popup's engine icons); none for most.
QList<ts::widgets::NamedPartsQuery::Part> namedParts(QWidget& widget)
{
    ts::widgets::NamedPartsQuery query;
    QApplication::sendEvent(&widget, &query);
    return query.parts;
}

// A named control: a widget, or a part of one with its place in that widget.
struct Control {
    QWidget* widget = nullptr;
    QRect area;
};

std::optional<Control> findControl(QWidget& popup, const QString& name)
{
    if (auto* child = popup.findChild<QWidget*>(name)) {
        return Control{child, child->rect()};
    }
    for (QWidget* child : popup.findChildren<QWidget*>()) {
        for (const auto& part : namedParts(*child)) {
            if (part.name == name) {
                return Control{child, part.geometry};
            }
        }
    }
    return std::nullopt;
}

// Geometry relative to the popup, whatever the widget's parent.
QJsonObject controlJson(const QWidget& widget, const QRect& area, bool focus, const QWidget& popup)
{
    QJsonObject object;
    object[QString::fromUtf8("geometry")] = rectJson(QRect(widget.mapTo(&popup, area.topLeft()), area.size()));
    object[QString::fromUtf8("visible")] = widget.isVisible();
    object[QString::fromUtf8("enabled")] = widget.isEnabled();
    object[QString::fromUtf8("focus")] = focus;
    return object;
}

QJsonObject widgetJson(const QWidget& widget, const QWidget& popup)
{
    QJsonObject object = controlJson(widget, widget.rect(), widget.hasFocus(), popup);
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        object[QString::fromUtf8("text")] = label->text();
    } else if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget)) {
        object[QString::fromUtf8("text")] = edit->toPlainText();
        object[QString::fromUtf8("selected")] = edit->textCursor().selectedText();
    } else if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
        object[QString::fromUtf8("index")] = list->currentIndex();
        object[QString::fromUtf8("text")] = list->currentText();
    } else if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) {
        object[QString::fromUtf8("checked")] = check->isChecked();
        object[QString::fromUtf8("text")] = check->text();
    }
    return object;
}

// The entries of an open context menu, with their places on the screen.
QJsonArray menuJson()
{
    QJsonArray entries;
    const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
        return entries;
    }
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible()) {
            continue;
        }
        const QRect local = menu->actionGeometry(action);
        QJsonObject entry;
        entry[QString::fromUtf8("text")] = action->text();
        entry[QString::fromUtf8("enabled")] = action->isEnabled();
        entry[QString::fromUtf8("geometry")] = rectJson(QRect(menu->mapToGlobal(local.topLeft()), local.size()));
        entries.append(entry);
    }
    return entries;
}

// The name of the focused widget, or of its focused part.
QString focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) {
        return QString();
    }
    for (const auto& part : namedParts(*focused)) {
        if (part.focus) {
            return part.name;
        }
    }
    return focused->objectName();
}

QByteArray popupState(const QWidget& popup, int cycle)
{
    QJsonObject widgets;
    for (QWidget* child : popup.findChildren<QWidget*>()) {
        if (!child->objectName().isEmpty()) {
            widgets[child->objectName()] = widgetJson(*child, popup);
        }
        for (const auto& part : namedParts(*child)) {
            widgets[part.name] = controlJson(*child, part.geometry, part.focus, popup);
        }
    }
    QJsonObject state;
    state[QString::fromUtf8("cycle")] = cycle;
    state[QString::fromUtf8("window")] = static_cast<qint64>(popup.winId());
    state[QString::fromUtf8("geometry")] = rectJson(popup.geometry());
    state[QString::fromUtf8("opacity")] = popup.windowOpacity();
    state[QString::fromUtf8("active")] = popup.isActiveWindow();
    state[QString::fromUtf8("listOpen")] = QApplication::activePopupWidget() != nullptr;
    state[QString::fromUtf8("menu")] = menuJson();
    state[QString::fromUtf8("focused")] = focusedName();
    state[QString::fromUtf8("widgets")] = widgets;
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

void click(QWidget& widget, QPoint at)
{
    const QPointF local(at);
    const QPointF global(widget.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

void clickChild(QWidget& popup, const char* name)
{
    if (const auto control = findControl(popup, QString::fromUtf8(name))) {
        click(*control->widget, control->area.center());
    }
}

// The pointer comes onto the control and leaves it again.
void hoverChild(QWidget& popup, const char* name)
{
    const auto control = findControl(popup, QString::fromUtf8(name));
    if (!control) {
        return;
    }
    const QPointF local(control->area.center());
    QMouseEvent move(QEvent::MouseMove, local, QPointF(control->widget->mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(control->widget, &move);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(control->widget, &leave);
}

void sendKey(QWidget& target, QEvent::Type type, int key)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString::fromUtf8("\r"));
    QApplication::sendEvent(&target, &event);
}

// Records what the popup's widgets are told about the pointer, the activation and the window's place, so that a
// failed scenario can show what the popup saw of the clicks and moves sent to it.
class EventTrace : public QObject {
public:
    explicit EventTrace(Report& report) : m_report(report)
    {
        m_clock.start();
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->window()->objectName() == QString::fromUtf8("ts_form")) {
            record(*widget, *event);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The events traced; those of the window itself are traced for the popup only, with its geometry.
    struct Traced {
        QEvent::Type type;
        const char* name;
        bool windowOnly;
    };
    static constexpr std::array<Traced, 12> kTraced{{{QEvent::Enter, "Enter", false},
                                                     {QEvent::Leave, "Leave", false},
                                                     {QEvent::MouseButtonPress, "Press", false},
                                                     {QEvent::MouseButtonRelease, "Release", false},
                                                     {QEvent::MouseMove, "MouseMove", false},
                                                     {QEvent::WindowActivate, "Activate", true},
                                                     {QEvent::WindowDeactivate, "Deactivate", true},
                                                     {QEvent::Show, "Show", true},
                                                     {QEvent::Hide, "Hide", true},
                                                     {QEvent::Close, "Close", true},
                                                     {QEvent::Move, "Move", true},
                                                     {QEvent::Resize, "Resize", true}}};

    void record(const QWidget& widget, const QEvent& event)
    {
        const auto traced =
            std::find_if(kTraced.begin(), kTraced.end(), [&](const Traced& t) { return t.type == event.type(); });
        if (traced == kTraced.end() || (traced->windowOnly && !widget.isWindow())) {
            return;
        }
        // Moves are many: one line each time they reach another widget.
        if (event.type() == QEvent::MouseMove) {
            if (&widget == m_lastMoved) {
                return;
            }
            m_lastMoved = &widget;
        }
        QString what = QString::fromUtf8(traced->name);
        if (traced->windowOnly) {
            const QRect r = widget.geometry();
            what += QString::fromUtf8(" %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        } else if (event.type() != QEvent::MouseMove && event.isPointerEvent()) {
            const QPointF at = static_cast<const QMouseEvent&>(event).globalPosition();
            what += QString::fromUtf8(" at %1,%2").arg(at.x()).arg(at.y());
        }
        m_report.line(QString::fromUtf8("trace"), QString::number(m_clock.elapsed()) + QString::fromUtf8(" ms ") +
                                                      widget.objectName() + QString::fromUtf8(" ") + what);
    }

    Report& m_report;
    QElapsedTimer m_clock;
    const QWidget* m_lastMoved = nullptr;
};

// Reports every message box that comes up, once it has its final size: markup shown as markup changes the box's
// size (a picture makes it tall).
class MessageReport : public QObject {
public:
    explicit MessageReport(Report& report) : m_report(report) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show) {
            QTimer::singleShot(0, box, [this, box] {
                m_report.line(QString::fromUtf8("message-window"), QString::number(box->winId()));
                m_report.line(QString::fromUtf8("message"), box->text());
                m_report.line(QString::fromUtf8("message-size"),
                              QString::fromUtf8("%1x%2").arg(box->width()).arg(box->height()));
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Report& m_report;
};

// Watches the application while HotKey_ runs: writes the probe, and with --auto answers every message box in
// advance and closes every popup along one of several paths, so that a long run passes every part of the module.
class Driver {
public:
    explicit Driver(const Options& options) : m_options(options)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { tick(); });
        m_timer.start();
        if (m_options.automatic) {
            ts::widgets::MessageBoxAnswers::setStandingAnswer(QMessageBox::Ok);
        }
    }
    void startCycle(int cycle)
    {
        m_cycle = cycle;
        m_step = 0;
        m_lastProbe.clear();
    }

private:
    void tick()
    {
        if (visibleMessageBox() != nullptr) {
            return;
        }
        QWidget* popup = visibleTopLevel("ts_form");
        if (popup == nullptr) {
            return;
        }
        probe(*popup);
        if (m_options.automatic) {
            drive(*popup);
        }
    }

    void probe(const QWidget& popup)
    {
        if (m_options.probeFile.isEmpty()) {
            return;
        }
        const QByteArray state = popupState(popup, m_cycle);
        if (state == m_lastProbe) {
            return;
        }
        m_lastProbe = state;
        QSaveFile file(m_options.probeFile);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(state);
            file.commit();
        }
    }

    void drive(QWidget& popup)
    {
        const int path = m_cycle % 6;
        ++m_step;
        if (path == 0) {
            clickChild(popup, "close_");
        } else if (path == 1) {
            clickChild(popup, "IMG_1");
            clickChild(popup, "close_");
        } else if (path == 2 && m_step == 1) {
            clickChild(popup, "extp_");
        } else if (path == 2) {
            if (auto* list = popup.findChild<QComboBox*>(QString::fromUtf8("google_"))) {
                list->setCurrentIndex(1);
            }
            clickChild(popup, "save_2_");
            clickChild(popup, "IMG_1");
            clickChild(popup, "close_");
        } else if (path == 3 && m_step == 1) {
            clickChild(popup, "edit_");
        } else if (path == 3) {
            if (auto* field = popup.findChild<QWidget*>(QString::fromUtf8("search_key"))) {
                sendKey(*field, QEvent::KeyPress, Qt::Key_Return);
                sendKey(*field, QEvent::KeyRelease, Qt::Key_Return);
            }
            clickChild(popup, "close_");
        } else if (path == 4) {
            hoverChild(popup, "IMG_2");
            clickChild(popup, "close_");
        } else {
            popup.close();
        }
    }

    const Options& m_options;
    QTimer m_timer;
    int m_cycle = 0;
    int m_step = 0;
    QByteArray m_lastProbe;
};

struct Range {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
};

// The module's loaded segments, from its program headers.
Range moduleRange(void* symbol)
{
    Dl_info info{};
    if (dladdr(symbol, &info) == 0) {
        return {};
    }
    struct Search {
        std::uintptr_t base;
        Range range;
    } search{reinterpret_cast<std::uintptr_t>(info.dli_fbase), {}};
    dl_iterate_phdr(
        [](dl_phdr_info* phdr, std::size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            for (int i = 0; i < phdr->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = phdr->dlpi_phdr[i];
                const std::uintptr_t begin = phdr->dlpi_addr + header.p_vaddr;
                if (header.p_type != PT_LOAD || (begin & ~std::uintptr_t(0xfff)) != s->base) {
                    continue;
                }
                for (int j = 0; j < phdr->dlpi_phnum; ++j) {
                    const ElfW(Phdr)& segment = phdr->dlpi_phdr[j];
                    if (segment.p_type == PT_LOAD) {
                        const std::uintptr_t end = phdr->dlpi_addr + segment.p_vaddr + segment.p_memsz;
                        s->range.end = std::max(s->range.end, end);
                    }
                }
                s->range.start = s->base;
                return 1;
            }
            return 0;
        },
        &search);
    return search.range;
}

bool poison(const Range& range)
{
    const std::uintptr_t page = 4096;
    const std::size_t length = ((range.end - range.start) + page - 1) & ~(page - 1);
    void* at = mmap(reinterpret_cast<void*>(range.start), length, PROT_NONE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    return at == reinterpret_cast<void*>(range.start);
}

// One press: load, call, unload. Returns false when the module stayed loaded.
bool runCycle(const Options& options, Report& report, int cycle)
{
    const std::string path = options.programFolder + "TS_dll.so";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        report.line(QString::fromUtf8("load-failed"), QString::fromUtf8(dlerror()));
        return false;
    }
    auto hotKey = reinterpret_cast<HotKeyFunction>(dlsym(module, "HotKey_"));
    const Range range = moduleRange(reinterpret_cast<void*>(hotKey));
    try {
        hotKey(true, options.dataFolder.c_str(), options.programFolder.c_str(), options.mode);
    } catch (const std::exception& error) {
        // Copied before the unload, as TS does.
        report.line(QString::fromUtf8("exception"),
                    QString::fromUtf8("Exception error: ") + QString::fromUtf8(error.what()));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlclose(module);
    if (void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(still);
        report.line(QString::fromUtf8("still-loaded"), QString::number(cycle));
        return false;
    }
    if (!poison(range)) {
        report.line(QString::fromUtf8("poison-failed"), QString::number(cycle));
        return false;
    }
    report.line(QString::fromUtf8("unloaded"), QString::number(cycle));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const Options options = parseOptions(QApplication::arguments());
    Report report(options.reportFile);
    Driver driver(options);
    const EventTrace trace(report);
    const MessageReport messages(report);
    for (int cycle = 0; cycle < options.cycles; ++cycle) {
        driver.startCycle(cycle);
        if (!runCycle(options, report, cycle)) {
            return 3;
        }
    }
    report.line(QString::fromUtf8("done"));
    // Still the owner of the clipboard; the test reads it and then terminates the host.
    if (options.stay) {
        return QApplication::exec();
    }
    return 0;
}
