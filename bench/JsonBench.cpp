// Reading every shipped document, as start-up does: the quick reader into a JsonDocument, and
// behind ParseJson, against nlohmann's parser on the same texts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/Json.h"
#include "platform/io/JsonDocument.h"

namespace {

// Three benchmarks share one timed body, ParseAll, and differ only in the parser lambda each
// passes in. The texts sit in a function-local static filled on the first call, so later
// benchmarks reuse the same strings. That call comes before the timing loop, which keeps disk
// reads out of the results.
const std::vector<std::string>& ShippedDocuments() {
    static const std::vector<std::string> texts = [] {
        const char* folder = std::getenv("FL_CONTENT_DIR");
        std::vector<std::string> found;
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(folder ? folder : FL_CONTENT_DIR_DEFAULT)) {
            if (entry.path().extension() != ".json") continue;
            // A file that cannot be read is left out, of the byte count too.
            if (auto text = fl::ReadTextFile(entry.path())) found.push_back(std::move(*text));
        }
        return found;
    }();
    return texts;
}

template <class Parse>
void ParseAll(benchmark::State& state, Parse parse) {
    const auto& texts = ShippedDocuments();
    std::size_t bytes = 0;
    for (const auto& text : texts) bytes += text.size();
    for (auto _ : state) {
        for (const auto& text : texts) {
            auto document = parse(text);
            // The document dies at the end of each pass, so freeing it is timed with the parse.
            benchmark::DoNotOptimize(document);
        }
    }
    // bytes covers one pass: 2,000 bytes over 3 iterations report 6,000.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ParseJsonShippedContent(benchmark::State& state) {
    ParseAll(state, [](const std::string& text) { return fl::ParseJson(text, "bench"); });
}
BENCHMARK(BM_ParseJsonShippedContent)->Unit(benchmark::kMicrosecond);

// The compact document the loaders read: no allocation per value.
void BM_ParseJsonDocumentShippedContent(benchmark::State& state) {
    ParseAll(state, [](const std::string& text) { return fl::ParseJsonDocument(text, "bench"); });
}
BENCHMARK(BM_ParseJsonDocumentShippedContent)->Unit(benchmark::kMicrosecond);

void BM_NlohmannParseShippedContent(benchmark::State& state) {
    // With no callback and exceptions off, malformed text gives a discarded value, not a throw.
    ParseAll(state, [](const std::string& text) { return fl::Json::parse(text, nullptr, false); });
}
BENCHMARK(BM_NlohmannParseShippedContent)->Unit(benchmark::kMicrosecond);

}  // namespace
