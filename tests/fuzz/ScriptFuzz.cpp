// The headless runner's script and command line, as a test author or CI job writes them.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "sim/SimOptions.h"
#include "sim/SimScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace fl;
    const std::string_view text = fuzz::AsText(data, size);
    std::string error;
    if (const auto commands = SimScript::Parse(text, "script", error)) {
        SimScript::CheckFrames(*commands, 1.f / 60.f, "script", error);
        for (const SimCommand& command : *commands) {
            for (const SimPointerStep& step : SimScript::PointerSteps(command)) {
                if (step.frames < 1) fuzz::PropertyFailed("a pointer step without a frame");
            }
        }
    }
    // The same bytes as a command line, one argument per word.
    std::vector<std::string> args;
    std::istringstream words{std::string(text)};
    for (std::string word; words >> word;) args.push_back(word);
    if (const auto options = SimOptions::Parse(args, error)) {
        if (!SimScript::FramesFor(options->seconds, options->dt)) fuzz::PropertyFailed("accepted a run it cannot make");
    }
    return 0;
}
