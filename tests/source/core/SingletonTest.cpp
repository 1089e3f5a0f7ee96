#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/core/cSingleton.h"

namespace {

std::vector<std::string> gDeleted;
cSingletonList* gTestList = nullptr;

template <class T>
class cTestService : public cSingletonService<T> {
 public:
  cTestService() : cSingletonService<T>(*gTestList) {}
  explicit cTestService(cSingletonList& list) : cSingletonService<T>(list) {}
};

struct cServiceA : cTestService<cServiceA> {
  ~cServiceA() override { gDeleted.push_back("A"); }
};
struct cServiceC : cTestService<cServiceC> {
  ~cServiceC() override { gDeleted.push_back("C"); }
};
struct cServiceB : cTestService<cServiceB> {
  // Runs while the list is deleting: A is older and still alive, C is newer and gone.
  ~cServiceB() override {
    gDeleted.push_back(std::string("B sees A ") + (cServiceA::IsAlive() ? "alive" : "dead") + ", C " +
                       (cServiceC::IsAlive() ? "alive" : "dead"));
  }
};
struct cUnusedService : cTestService<cUnusedService> {
  ~cUnusedService() override { gDeleted.push_back("unused"); }
};

}  // namespace

TEST(SingletonTest, ExitListDeletesNewestFirstAndSkipsUnusedServices) {
  cSingletonList list;
  gTestList = &list;
  cServiceA::Instance();
  cServiceB::Instance();
  cServiceC::Instance();
  EXPECT_EQ(cServiceA::Instance(), cServiceA::Instance());

  list.DeleteSingletons();

  EXPECT_EQ(gDeleted, (std::vector<std::string>{"C", "B sees A alive, C dead", "A"}));
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(cServiceA::IsAlive());
  EXPECT_FALSE(cUnusedService::IsAlive());
}

namespace {
struct cLateService : cTestService<cLateService> {
  ~cLateService() override { gDeleted.push_back("late"); }
};
// Reaches a service nobody has used yet while the list deletes it, as a first log call at exit does.
struct cReachingService : cTestService<cReachingService> {
  ~cReachingService() override {
    cLateService::Instance();
    gDeleted.push_back("reaching");
  }
};
}  // namespace

TEST(SingletonTest, ServiceCreatedDuringExitIsDeletedOnceAfterItsCreator) {
  cSingletonList list;
  gTestList = &list;
  gDeleted.clear();
  cReachingService::Instance();

  list.DeleteSingletons();

  EXPECT_EQ(gDeleted, (std::vector<std::string>{"reaching", "late"}));
  EXPECT_TRUE(list.Empty());
}

namespace {
struct cExitService : cSingletonService<cExitService> {
  ~cExitService() override { std::fputs("exit service deleted\n", stderr); }
};
}  // namespace

TEST(SingletonTest, ProcessExitDeletesServices) {
  EXPECT_EXIT(
      {
        cExitService::Instance();
        std::exit(3);
      },
      testing::ExitedWithCode(3), "exit service deleted");
}

namespace {

// Made by the accessor over the test's list, or standing in over a list of its own as the tests'
// services do.
struct cStandInService : cTestService<cStandInService> {
  cStandInService() = default;
  explicit cStandInService(cSingletonList& own) : cTestService<cStandInService>(own) { StandIn(this); }
  ~cStandInService() override { StandDown(this); }
};

}  // namespace

// A service built over a list of its own answers the accessor while it lives, also in front of
// the one the accessor made before (an earlier test's), which answers again, alive, afterwards.
TEST(SingletonTest, AStandInAnswersInFrontOfTheServiceMadeBeforeAndHandsItBack) {
  cSingletonList list;
  gTestList = &list;
  cStandInService* made = cStandInService::Instance();
  {
    cSingletonList own;
    auto* standIn = new cStandInService(own);
    EXPECT_EQ(cStandInService::Instance(), standIn);
    EXPECT_TRUE(cStandInService::IsAlive());
  }
  EXPECT_EQ(cStandInService::Instance(), made);
  EXPECT_TRUE(cStandInService::IsAlive());
  list.DeleteSingletons();
  EXPECT_FALSE(cStandInService::IsAlive());
  gTestList = nullptr;
}
