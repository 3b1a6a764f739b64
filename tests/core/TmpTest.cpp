#include <gtest/gtest.h>
TEST(Tmp, Ok) { EXPECT_EQ(1, 1); }
