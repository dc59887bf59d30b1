// Password hashes: a fresh salt each time, only the right password matches, damaged or crafted
// stored texts never match, and a hash naming an excessive cost is refused without running it.
#include "platform/password_hash.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace vixa::platform {
namespace {

// The lowest cost for the hashes made here; restored afterwards.
class PasswordHashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentHashCost();
    SetPasswordHashCost(LowestHashCost());
  }
  void TearDown() override { SetPasswordHashCost(saved_); }
  PasswordHashCost saved_;
};

TEST_F(PasswordHashTest, OnlyTheRightPasswordMatches) {
  const auto a = HashPassword("Pa55-word");
  const auto b = HashPassword("Pa55-word");
  ASSERT_TRUE(a && b);
  EXPECT_NE(*a, *b);  // salted
  EXPECT_TRUE(IsPasswordHash(*a));
  EXPECT_EQ(a->find("Pa55"), std::string::npos);
  EXPECT_TRUE(PasswordHashMatches(*a, "Pa55-word"));
  EXPECT_TRUE(PasswordHashMatches(*b, "Pa55-word"));
  for (const char* wrong : {"pa55-word", "Pa55-word ", "Pa55-wor", ""})
    EXPECT_FALSE(PasswordHashMatches(*a, wrong)) << wrong;
  // Damaged stored texts.
  std::string cut = a->substr(0, a->size() - 3);
  std::string flipped = *a;
  flipped.back() = flipped.back() == 'A' ? 'B' : 'A';
  for (const std::string& bad : {cut, flipped, std::string("$argon2id$"), std::string("0A1B2C")})
    EXPECT_FALSE(PasswordHashMatches(bad, "Pa55-word")) << bad;
  EXPECT_FALSE(IsPasswordHash("0A1B2C"));
}

TEST_F(PasswordHashTest, TheInteractiveCostIsTheDefaultAndIsWrittenIntoTheHash) {
  SetPasswordHashCost(saved_);
  const PasswordHashCost cost = CurrentHashCost();
  EXPECT_EQ(cost.operations, InteractiveHashCost().operations);
  EXPECT_EQ(cost.memoryBytes, InteractiveHashCost().memoryBytes);
  const auto h = HashPassword("x");
  ASSERT_TRUE(h);
  EXPECT_NE(h->find("m=" + std::to_string(cost.memoryBytes / 1024) + ","), std::string::npos)
      << *h;
  EXPECT_TRUE(PasswordHashMatches(*h, "x"));
}

TEST_F(PasswordHashTest, AHashNamingAnExcessiveCostNeverRuns) {
  const auto h = HashPassword("x");
  ASSERT_TRUE(h);
  // The same hash with its memory and time raised far beyond the interactive cost.
  const std::size_t m = h->find("m=");
  const std::size_t comma = h->find(',', m);
  ASSERT_NE(m, std::string::npos);
  const std::string bigMemory = h->substr(0, m) + "m=4194304" + h->substr(comma);
  const std::size_t t = h->find("t=");
  const std::size_t comma2 = h->find(',', t);
  const std::string manyPasses = h->substr(0, t) + "t=100000" + h->substr(comma2);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(PasswordHashMatches(bigMemory, "x"));
  EXPECT_FALSE(PasswordHashMatches(manyPasses, "x"));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
}  // namespace vixa::platform
