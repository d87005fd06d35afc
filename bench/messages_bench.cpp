// One message looked up by each of the two readers, with the shipped language files.
#include "benchfolder.h"
#include "language/messagelookup.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

namespace {

void put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The program's reader: the language file loaded last, read whole for the message.
void BM_LookupMessage(benchmark::State& state)
{
    const ts::bench::BenchFolder folder;
    put(folder.file(ts::language::kGermanFile), ts::bench::shippedFile(ts::language::kGermanFile));
    const std::string path = folder.file(ts::language::kGermanFile);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ts::language::lookupMessage(path, "Fallback", "MSDLG_5"));
    }
}
BENCHMARK(BM_LookupMessage)->Unit(benchmark::kMicrosecond);

// The library's reader: config.dat chooses the file at every lookup.
void BM_LookupLibraryMessage(benchmark::State& state)
{
    const ts::bench::BenchFolder folder;
    put(folder.file(ts::language::kGermanFile), ts::bench::shippedFile(ts::language::kGermanFile));
    put(folder.file(ts::language::kEnglishFile), ts::bench::shippedFile(ts::language::kEnglishFile));
    put(folder.file("config.dat"), ts::bench::shippedFile("config.dat"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ts::language::lookupLibraryMessage("Fallback", "MSDLG_5", folder.path(), folder.path()));
    }
}
BENCHMARK(BM_LookupLibraryMessage)->Unit(benchmark::kMicrosecond);

void BM_FinishMessage(benchmark::State& state)
{
    const std::string stored = "Erste Zeile~~Zweite Zeile*|*Dritte Zeile*|*Vierte Zeile";
    for (auto _ : state) {
        benchmark::DoNotOptimize(ts::language::finishMessage(stored, "Fallback"));
    }
}
BENCHMARK(BM_FinishMessage);

} // namespace
