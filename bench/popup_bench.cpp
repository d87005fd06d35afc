// The quick-search popup as a hotkey press builds it: the window and its panels, the catalogue, one picture
// and one icon per engine, the layout, the show and the first paint. It runs on the toolkit's offscreen
// platform with stand-ins for the window system services, so no display is needed and the figures leave out
// the selection read, which waits for another program.
#include "catalogue/picturecache.h"
#include "platform/dummy/dummyaddressopener.h"
#include "platform/dummy/dummyscreengeometry.h"
#include "platform/dummy/dummyselection.h"
#include "platform/dummy/dummywindowsystem.h"
#include "platform/platform.h"
#include "popupfirstpaint.h"
#include "popupfolder.h"
#include "quicksearch/callcontext.h"
#include "quicksearch/pictures.h"
#include "quicksearch/quicksearchpopup.h"
#include "quicksearch/typedfilter.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The usual press: a word is marked, so the popup opens with its icons only, not with the edit panel.
ts::platform::Platform standInPlatform()
{
    ts::platform::Platform platform;
    platform.selection = std::make_unique<ts::platform::DummySelection>();
    platform.selection->copyToClipboard(QString::fromUtf8("Suchwort"));
    platform.opener = std::make_unique<ts::platform::DummyAddressOpener>();
    platform.screens = std::make_unique<ts::platform::DummyScreenGeometry>();
    platform.windows = std::make_unique<ts::platform::DummyWindowSystem>();
    return platform;
}

ts::quicksearch::CallContext callContext(const ts::bench::PopupFolder& folder)
{
    ts::quicksearch::CallContext context;
    context.dataFolder = folder.dataFolder();
    // The source tree's data folder holds the language files a program folder has.
    context.programFolder = std::string(TS_DATA_DIR) + "/";
    return context;
}

// From the constructor to the end of the first paint; closing and destroying the popup are not timed.
void buildPopup(benchmark::State& state, const ts::bench::PopupFolder& folder)
{
    const ts::quicksearch::CallContext context = callContext(folder);
    ts::platform::Platform platform = standInPlatform();
    for (auto _ : state) {
        std::optional<ts::quicksearch::QuickSearchPopup> popup;
        popup.emplace(context, platform);
        bool painted = false;
        try {
            const ts::bench::PopupFirstPaint firstPaint(*popup, [&state] { state.PauseTiming(); });
            popup->execute();
            painted = firstPaint.painted();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        if (!painted) {
            state.SkipWithError("the popup was never painted");
            break;
        }
        popup.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * folder.engineCount());
}

// The pictures alone: each engine's file tested, read, decoded and put on white.
void decodePictures(benchmark::State& state, const ts::bench::PopupFolder& folder)
{
    for (auto _ : state) {
        for (const std::string& path : folder.enginePictures()) {
            benchmark::DoNotOptimize(ts::quicksearch::enginePicture(path));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * folder.engineCount());
}

// The same pictures from the cache the resident program keeps: one read, a stamp for each file, no decoding.
void cachedPictures(benchmark::State& state, const ts::bench::PopupFolder& folder)
{
    const std::string pictureFolder = folder.dataFolder() + "s_img/";
    for (auto _ : state) {
        const ts::pictures::PictureCache cache(folder.dataFolder());
        for (const std::string& path : folder.enginePictures()) {
            benchmark::DoNotOptimize(
                ts::quicksearch::enginePicture(cache, pictureFolder, path.substr(pictureFolder.size())));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * folder.engineCount());
}

// Titles as a large catalogue has them: a few words, accents, some alike.
std::vector<QString> manyTitles(int count)
{
    static const char* const kWords[] = {"Wikipedia", "Wörterbuch", "Suche", "Images", "News", "Café", "Maps", "Web"};
    std::vector<QString> titles;
    titles.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        titles.push_back(QString::fromUtf8(kWords[i % 8]) + QLatin1Char(' ') + QString::fromUtf8(kWords[(i / 8) % 8]) +
                         QStringLiteral(" (%1)").arg(i));
    }
    return titles;
}

// One key typed into the popup of a large catalogue: the first folds every title, each further one compares.
void filterFirstKey(benchmark::State& state)
{
    const std::vector<QString> titles = manyTitles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ts::quicksearch::TypedFilter filter;
        filter.setTitles(titles);
        filter.type(QStringLiteral("w"));
        benchmark::DoNotOptimize(filter.firstLit());
    }
}

void filterNextKey(benchmark::State& state)
{
    ts::quicksearch::TypedFilter filter;
    filter.setTitles(manyTitles(static_cast<int>(state.range(0))));
    filter.type(QStringLiteral("w"));
    for (auto _ : state) {
        filter.type(QStringLiteral("o"));
        benchmark::DoNotOptimize(filter.firstLit());
        filter.takeBackOne();
    }
}

// The offscreen platform cannot raise a window and says so at every activation, that is at every popup.
void dropRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message == QLatin1String("This plugin does not support raise()")) {
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void registerBenchmarks(const ts::bench::PopupFolder& few, const ts::bench::PopupFolder& many)
{
    for (const ts::bench::PopupFolder* folder : {&few, &many}) {
        const std::string name = "BM_BuildPopup/" + std::to_string(folder->engineCount());
        benchmark::RegisterBenchmark(name.c_str(), [folder](benchmark::State& state) {
            buildPopup(state, *folder);
        })->Unit(benchmark::kMillisecond);
    }
    const std::string name = "BM_DecodePictures/" + std::to_string(many.engineCount());
    benchmark::RegisterBenchmark(name.c_str(), [&many](benchmark::State& state) {
        decodePictures(state, many);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FilterFirstKey", filterFirstKey)->Arg(5000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FilterNextKey", filterNextKey)->Arg(5000)->Unit(benchmark::kMillisecond);
    const std::string cached = "BM_CachedPictures/" + std::to_string(many.engineCount());
    benchmark::RegisterBenchmark(cached.c_str(), [&many](benchmark::State& state) {
        cachedPictures(state, many);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // A display is never needed; QT_QPA_PLATFORM=xcb measures on a real one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(dropRaiseWarning);
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    // The caller owns the application's lifetime, as the resident program does.
    QApplication::setQuitOnLastWindowClosed(false);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    try {
        // Made once per size, outside every measurement.
        const ts::bench::PopupFolder few(20, TS_PICTURE_DIR);
        const ts::bench::PopupFolder many(500, TS_PICTURE_DIR);
        registerBenchmarks(few, many);
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ts_bench_popup: %s\n", error.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
