// Percent coding and address building: what every search pays between the hotkey and the browser.
#include "common/textcodec.h"
#include "quicksearch/searchurl.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// Text of the given length: plain words, or German text full of characters that need coding.
std::string sampleText(std::size_t length, bool umlauts)
{
    const std::string piece = umlauts ? "Grüße aus Köln, Straße 5 € " : "search engines of the world ";
    std::string text;
    while (text.size() < length) {
        text += piece;
    }
    return ts::text::leftChars(text, length).substr(0, length);
}

void percentEncode(benchmark::State& state, bool umlauts)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)), umlauts);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ts::search::percentEncode(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_PercentEncodeAscii(benchmark::State& state)
{
    percentEncode(state, false);
}
BENCHMARK(BM_PercentEncodeAscii)->Arg(64)->Arg(4096)->Arg(1 << 20);

void BM_PercentEncodeUmlauts(benchmark::State& state)
{
    percentEncode(state, true);
}
BENCHMARK(BM_PercentEncodeUmlauts)->Arg(64)->Arg(4096)->Arg(1 << 20);

// The default coding converts to Windows-1252 first.
void BM_EncodeSearchTextIso(benchmark::State& state)
{
    const std::string text = sampleText(static_cast<std::size_t>(state.range(0)), true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ts::search::encodeSearchText(text, "ISO 8859-1"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_EncodeSearchTextIso)->Arg(64)->Arg(4096)->Arg(1 << 20);

// One quick search as the popup makes it: a short selection, an operator and quotes.
void BM_BuildSearchUrl(benchmark::State& state)
{
    ts::search::SearchOptions options;
    options.googleOperator = 11;
    options.quoteText = true;
    const std::string text = "Grüße aus Köln";
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ts::search::buildSearchUrl("https://www.google.com/search?q=[KEY]&hl=de", "UTF-8", text, &options));
    }
}
BENCHMARK(BM_BuildSearchUrl);

} // namespace
