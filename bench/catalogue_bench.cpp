// A catalogue of 10,000 engines: reading it (every popup does) and writing it back (every editor save does).
#include "benchfolder.h"
#include "catalogue/cataloguefile.h"
#include "common/inidocument.h"
#include "common/inifile.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr int kEngines = 10000;

std::vector<ts::SearchEngine> manyEngines()
{
    std::vector<ts::SearchEngine> engines;
    engines.reserve(kEngines);
    for (int i = 0; i < kEngines; ++i) {
        ts::SearchEngine engine;
        engine.title = "Suchmaschine " + std::to_string(i);
        engine.url = "https://search" + std::to_string(i) + ".example.org/find?q=[KEY]&lang=de";
        engine.picture = "Suchmaschine " + std::to_string(i) + ".png";
        engine.coding = i % 2 == 0 ? "UTF-8" : "ISO 8859-1";
        engine.enabled = i % 7 != 0;
        engines.push_back(std::move(engine));
    }
    return engines;
}

void BM_CatalogueLoad10k(benchmark::State& state)
{
    const ts::bench::BenchFolder folder;
    const ts::CatalogueFile catalogue(folder.path());
    catalogue.writeBack(manyEngines());
    for (auto _ : state) {
        benchmark::DoNotOptimize(catalogue.load());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kEngines);
}
BENCHMARK(BM_CatalogueLoad10k)->Unit(benchmark::kMillisecond);

// Includes the sync of the file and its folder, which usually dominates.
void BM_CatalogueWriteBack10k(benchmark::State& state)
{
    const ts::bench::BenchFolder folder;
    const ts::CatalogueFile catalogue(folder.path());
    const std::vector<ts::SearchEngine> engines = manyEngines();
    catalogue.writeBack(engines);
    for (auto _ : state) {
        catalogue.writeBack(engines);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kEngines);
}
BENCHMARK(BM_CatalogueWriteBack10k)->Unit(benchmark::kMillisecond);

// The same file's text parsed and written in memory, to tell the rules' cost from the disk's.
void BM_CatalogueTextRoundTrip10k(benchmark::State& state)
{
    const ts::bench::BenchFolder folder;
    ts::CatalogueFile(folder.path()).writeBack(manyEngines());
    const std::string text = ts::IniFile(folder.file(ts::CatalogueFile::kFileName)).load().toText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ts::IniDocument::fromText(text).toText());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_CatalogueTextRoundTrip10k)->Unit(benchmark::kMillisecond);

} // namespace
