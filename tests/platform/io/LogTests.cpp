/*
 * Checks the process-wide log from two sides: what Log writes to stderr and passes to sinks, and
 * what a LogCapture records while it lives. The sink list and the stderr switch are static state
 * that outlasts a test, so tests that change them undo the change before they end. Messages go in
 * through Log's level calls and are read back through gtest's stderr capture, a lambda sink or a
 * capture's entries. Where recording has to stop at a given point, a block or a unique_ptr reset
 * ends the capture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/Log.h"
#include "platform/io/LogCapture.h"

namespace fl {
namespace {

TEST(LogTest, DefaultSinkWritesOneTaggedLinePerMessageToStderr) {
    testing::internal::CaptureStderr();
    Log::Info("ready");
    Log::Warning("slow frame");
    Log::Error("two\nlines");
    // The break inside the third message comes out as a backslash and an n, so each real newline
    // here ends exactly one message.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[info] ready\n[warning] slow frame\n[error] two\\nlines\n");
}

TEST(LogTest, StderrCanBeSilencedWhileSinksStillReceive) {
    std::vector<std::string> seen;
    const int id = Log::AddSink([&](LogLevel, std::string_view text) { seen.emplace_back(text); });
    Log::SetStderrEnabled(false);
    testing::internal::CaptureStderr();
    Log::Info("quiet");
    const std::string err = testing::internal::GetCapturedStderr();
    // The switch is process-wide, so it goes back on before the checks; tests that expect stderr
    // output would fail otherwise.
    Log::SetStderrEnabled(true);
    Log::RemoveSink(id);

    EXPECT_EQ(err, "");
    EXPECT_EQ(seen, std::vector<std::string>{"quiet"});
}

TEST(LogTest, LineBreaksAreFlattenedForStderrAndSinks) {
    struct Case {
        std::string_view text;
        std::string_view line;
    };
    // A CR LF pair counts as one break and a lone CR as one too, while two LFs give two marks. A
    // break at the end is kept as a mark, not trimmed.
    const Case cases[] = {
        {"plain", "plain"}, {"a\nb", "a\\nb"},      {"a\r\nb", "a\\nb"},
        {"a\rb", "a\\nb"},  {"a\n\nb", "a\\n\\nb"}, {"tail\n", "tail\\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts empty, so entry 0 is this case's message.
        LogCapture capture;
        Log::Warning(c.text);
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].text, c.line) << "input: " << c.text;
        EXPECT_EQ(capture.Entries()[0].text.find('\n'), std::string::npos);
    }
}

TEST(LogTest, SinksRunInOrderAndStopAfterRemoval) {
    // Keeps this test's messages off stderr; its entries are not read.
    LogCapture quiet;
    std::string order;
    const int a = Log::AddSink([&](LogLevel, std::string_view) { order += 'a'; });
    const int b = Log::AddSink([&](LogLevel, std::string_view) { order += 'b'; });
    EXPECT_NE(a, b);
    Log::Info("one");
    Log::RemoveSink(a);
    Log::Info("two");
    Log::RemoveSink(b);
    Log::RemoveSink(b);  // removing twice is harmless
    Log::Info("three");
    // "one" reaches both sinks and gives "ab", "two" reaches b alone and adds "b", and "three"
    // finds neither.
    EXPECT_EQ(order, "abb");
}

TEST(LogTest, SinkMayRemoveAnotherSinkOrAddOneWhileAMessageIsDispatched) {
    LogCapture quiet;
    std::string order;
    int second = 0;
    int added = 0;
    const int first = Log::AddSink([&](LogLevel, std::string_view) {
        order += '1';
        // Runs on both messages. The lambda holds second by reference, so it sees the id assigned
        // after this sink was registered; on "y" that id is already gone, which removal tolerates.
        Log::RemoveSink(second);
        // Zero means nothing was added yet, so "y" does not register another sink.
        if (added == 0) {
            added = Log::AddSink([&](LogLevel, std::string_view) { order += '3'; });
        }
    });
    second = Log::AddSink([&](LogLevel, std::string_view) { order += '2'; });

    Log::Info("x");  // second is removed before its turn; the new sink waits for the next message
    Log::Info("y");
    Log::RemoveSink(first);
    Log::RemoveSink(added);
    // "x" gives "1" alone, then "y" gives "1" from first and "3" from the added sink.
    EXPECT_EQ(order, "113");
}

TEST(LogCaptureTest, RecordsLevelsAndAnswersQueries) {
    LogCapture capture;
    Log::Info("loaded level 3");
    Log::Warning("tile 4 missing");
    Log::Error("file broken");
    Log::Error("file gone");

    ASSERT_EQ(capture.Entries().size(), 4u);
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries()[1].text, "tile 4 missing");
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains("level 3"));
    // "level 3" and "tile 4 missing" each hold a part of this text, but a match needs the whole of
    // it in one entry.
    EXPECT_FALSE(capture.Contains("level 4"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "gone"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "gone"));

    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
    Log::Info("after");
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST(LogCaptureTest, StopsRecordingAndRestoresStderrWhenDestroyed) {
    std::vector<LogEntry> kept;
    {
        LogCapture capture;
        Log::Info("inside");
        // Copied out, because the capture and its entries end with this block.
        kept = capture.Entries();
    }
    testing::internal::CaptureStderr();
    Log::Info("outside");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] outside\n");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, "inside");
}

TEST(LogCaptureTest, NestedCapturesEachSeeMessagesAndKeepStderrQuietInAnyEndOrder) {
    testing::internal::CaptureStderr();
    // Held by pointer so that outer can end before inner, an order nested blocks cannot give.
    auto outer = std::make_unique<LogCapture>();
    Log::Info("first");
    auto inner = std::make_unique<LogCapture>();
    Log::Warning("second");

    EXPECT_EQ(outer->Entries().size(), 2u);
    ASSERT_EQ(inner->Entries().size(), 1u);
    EXPECT_EQ(inner->Entries()[0].text, "second");

    // The outer capture ends first; the inner one must still keep stderr quiet.
    outer.reset();
    Log::Error("third");
    EXPECT_EQ(inner->Count(LogLevel::Error), 1u);
    inner.reset();
    Log::Info("fourth");
    // The stderr capture spans the whole test, so this one string proves that the first three
    // messages stayed quiet.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[info] fourth\n");
}

TEST(LogCaptureTest, CaptureSilencesStderrEvenWhenTheFlagIsOn) {
    ASSERT_TRUE(Log::IsStderrEnabled());
    testing::internal::CaptureStderr();
    {
        LogCapture capture;
        Log::Error("hidden");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The capture leaves the flag as it was, so code asking for it cannot tell that output was
    // held back.
    EXPECT_TRUE(Log::IsStderrEnabled());
}

}  // namespace
}  // namespace fl
