/*
 * Checks that the keyword registry matches keywords exactly, including case and spaces, and
 * resolves a repeated keyword to its newest registration. Create passes its argument on to the
 * chosen creator and returns null for an unknown keyword.
 */
#include <gtest/gtest.h>

#include <string>

#include "sources/cCreatorRegistry.h"

namespace {

struct cMade {
  std::string by;
  int argument = 0;
};

// The two creators differ only in the tag they record, which shows which registration Create used.
cMade* First(const std::string&, int argument) { return new cMade{"first", argument}; }
cMade* Second(const std::string&, int argument) { return new cMade{"second", argument}; }

}  // namespace

TEST(CreatorRegistryTest, LooksUpExactKeywordsAndTheNewestRegistration) {
  cCreatorRegistry<cMade, int> registry;
  registry.Register("show", &First);
  registry.Register("hide", &First);
  // A repeated "show" is kept alongside the first rather than replacing it, so Size is 3 and
  // IndexOf answers 2, the later entry.
  registry.Register("show", &Second);
  EXPECT_EQ(registry.Size(), 3u);
  EXPECT_EQ(registry.IndexOf("hide"), 1);
  EXPECT_EQ(registry.IndexOf("show"), 2);
  for (const char* unknown : {"Show", "show ", "", "sho"}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(registry.IndexOf(unknown), -1);
    EXPECT_EQ(registry.Create(unknown, "command", 7), nullptr);
  }
  cMade* made = registry.Create("show", "command", 7);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->by, "second");
  EXPECT_EQ(made->argument, 7);
  delete made;
}
