/*
 * Checks how event arguments turn into text, JSON and int, including values that have no int form.
 */
#include <gtest/gtest.h>

#include "platform/events/EventArgs.h"

namespace fl::test {
namespace {

TEST(EventArgs, TextJsonAndIntForms) {
    const EventArgs args{EventArg{}, true, 7, 0.5f, 2.25, std::string("BuyPoint")};
    EXPECT_EQ(EventArgText(args[0]), "");
    EXPECT_EQ(EventArgText(args[1]), "True");
    EXPECT_EQ(EventArgText(args[2]), "7");
    EXPECT_EQ(EventArgText(args[3]), "0.5");
    EXPECT_EQ(EventArgText(args[5]), "BuyPoint");
    EXPECT_EQ(EventArgsJson(args), nlohmann::json::parse(R"([null, true, 7, 0.5, 2.25, "BuyPoint"])"));
    EXPECT_EQ(EventArgInt(args[2]), 7);
    // Fractions are cut toward zero, so -3.9 gives -3 where rounding down would give -4.
    EXPECT_EQ(EventArgInt(EventArg{3.9f}), 3);
    EXPECT_EQ(EventArgInt(EventArg{-3.9}), -3);
    // The second argument is the fallback, returned here because text is not converted to a
    // number.
    EXPECT_EQ(EventArgInt(args[5], -1), -1);
    EXPECT_EQ(EventArgInt(EventArg{1e20}, -1), -1);  // no int to give, no undefined conversion
}

}  // namespace
}  // namespace fl::test
