/*
 * Runs a table of writes against a parameter that starts at 100 and checks the resulting value and
 * how many times UpdatedEvent was raised. Each case gets its own fixture, so no value or handler
 * carries over to the next.
 */
#include <functional>

#include "ParamsFixture.h"

namespace fl::test {
namespace {

// One way of writing a parameter; the write is a callable so that SetValue, Change and Init share
// one test body.
struct WriteCase {
    const char* name;
    std::function<void(GameParam&)> write;
    float expectedValue;
    int expectedEvents;
};

class GameParamWriteTest : public ParamsFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(GameParamWriteTest, ChangesTheValueAndRaisesUpdatedOnlyWhenAsked) {
    GameParam& soft = params->CreateParam(&game, GameParamType::Soft, 100.f, true);
    int events = 0;
    float seen = 0.f;
    // The handler reads the value: it must already be the new one.
    soft.UpdatedEvent.Add({&game, [&] {
                               ++events;
                               seen = soft.Value();
                           }});
    // GetParam here is the test framework's accessor for the current case, not the factory's
    // lookup.
    GetParam().write(soft);
    EXPECT_EQ(soft.Value(), GetParam().expectedValue);
    EXPECT_EQ(events, GetParam().expectedEvents);
    // In the silent cases the handler has not run and seen is still its initial 0.
    if (events > 0) {
        EXPECT_EQ(seen, GetParam().expectedValue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, GameParamWriteTest,
    ::testing::Values(WriteCase{"SetValueSilent", [](GameParam& p) { p.SetValue(5.f, false); }, 5.f, 0},
                      WriteCase{"SetValueWithEvent", [](GameParam& p) { p.SetValue(5.f, true); }, 5.f, 1},
                      WriteCase{"PlainWrite", [](GameParam& p) { p.SetValue(7.f); }, 7.f, 0},
                      WriteCase{"ChangeAdds", [](GameParam& p) { p.Change(2.f); }, 102.f, 1},
                      // Nothing bounds a value: spending more than there is goes below zero.
                      WriteCase{"ChangeBelowZero", [](GameParam& p) { p.Change(-150.f); }, -50.f, 1},
                      WriteCase{"InitIsSilent",
                                [](GameParam& p) { p.Init(p.Owner(), GameParamType::Hard, 3.f); }, 3.f, 0}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fl::test
