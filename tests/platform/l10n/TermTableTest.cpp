#include "platform/l10n/TermTable.h"

#include <gtest/gtest.h>

namespace {

TEST(TermTableTest, UnreadableTextsLeaveAnEmptyTable) {
    for (const char* text : {"", "{", "[\"a\"]", R"({"A":"x","B":8E8888888888})"}) {
        l10n::TermTable table;
        std::string why;
        table.Parse(R"({"Old":"kept?"})", why);
        EXPECT_FALSE(table.Parse(text, why)) << text;
        EXPECT_EQ(table.Size(), 0u) << text;
        EXPECT_FALSE(why.empty()) << text;
    }
}

}  // namespace
