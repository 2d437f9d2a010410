// The state machine's documented behaviour: priorities, shared per-class lists,
// the shared empty list, and re-entry rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NullController.h"
#include "core/StateMachine.h"

namespace {

std::vector<std::string> g_log;

class LoggedState : public IState {
 public:
  explicit LoggedState(std::string name) : _name(std::move(name)) {}
  void OnEnter() override { g_log.push_back(_name + ".enter"); }
  void Tick() override { g_log.push_back(_name + ".tick"); }
  void OnExit() override { g_log.push_back(_name + ".exit"); }

 private:
  std::string _name;
};
class StateA : public LoggedState {
 public:
  using LoggedState::LoggedState;
};
class StateB : public LoggedState {
 public:
  using LoggedState::LoggedState;
};
class StateC : public LoggedState {
 public:
  using LoggedState::LoggedState;
};

// A state that asks for itself again while entering and exiting.
class SelfSetter : public IState {
 public:
  StateMachine* machine = nullptr;
  int enters = 0, exits = 0;
  void OnEnter() override {
    ++enters;
    machine->SetState(this);
  }
  void Tick() override {}
  void OnExit() override {
    ++exits;
    machine->SetState(this);
  }
};

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  StateMachine m;
  StateA a{"a"};
  StateB b{"b"};
  StateC c{"c"};
};

TEST_F(StateMachineTest, TickBeforeAnyStateOnlyEvaluatesAnyTransitions) {
  m.Tick();
  EXPECT_TRUE(g_log.empty());
  bool go = false;
  m.AddAnyTransition(&b, [&] { return go; });
  m.Tick();
  EXPECT_TRUE(g_log.empty());
  go = true;
  m.Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.enter", "b.tick"}));  // entry and tick in one call
}

TEST_F(StateMachineTest, AnyTransitionToTheCurrentStateBlocksItsOwnTransitions) {
  int ownCalls = 0;
  m.AddAnyTransition(&a, [] { return true; });
  m.AddTransition(&a, &b, [&] {
    ++ownCalls;
    return true;
  });
  m.SetState(&a);
  g_log.clear();
  m.Tick();
  m.Tick();
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.tick", "a.tick"}));  // never exited or re-entered
  EXPECT_EQ(ownCalls, 0);
}

TEST_F(StateMachineTest, FirstTruePredicateWinsAndStopsEvaluation) {
  int secondCalls = 0;
  m.AddTransition(&a, &b, [] { return true; });
  m.AddTransition(&a, &c, [&] {
    ++secondCalls;
    return true;
  });
  m.SetState(&a);
  m.Tick();
  EXPECT_EQ(m.CurrentState(), &b);
  EXPECT_EQ(secondCalls, 0);
}

TEST_F(StateMachineTest, StateWithoutTransitionsLeavesOnlyThroughAny) {
  bool leave = false;
  m.AddAnyTransition(&c, [&] { return leave; });
  m.SetState(&b);
  m.Tick();
  EXPECT_EQ(m.CurrentState(), &b);
  leave = true;
  m.Tick();
  EXPECT_EQ(m.CurrentState(), &c);
}

TEST_F(StateMachineTest, TransitionAddedWhileCurrentAppliesOnlyIfItsClassHadAList) {
  // B has no list when entered: the machine holds the shared empty list.
  m.SetState(&b);
  m.AddTransition(&b, &c, [] { return true; });
  m.Tick();
  EXPECT_EQ(m.CurrentState(), &b);
  // Re-entering picks the new list up.
  m.SetState(&a);
  m.SetState(&b);
  m.Tick();
  EXPECT_EQ(m.CurrentState(), &c);

  // A has a list when entered: additions land in the same list and apply at once.
  StateMachine m2;
  bool never = false;
  m2.AddTransition(&a, &b, [&] { return never; });
  m2.SetState(&a);
  m2.AddTransition(&a, &c, [] { return true; });
  m2.Tick();
  EXPECT_EQ(m2.CurrentState(), &c);
}

TEST_F(StateMachineTest, StatesOfOneClassShareTheirTransitions) {
  StateA a2{"a2"};
  m.AddTransition(&a, &b, [] { return false; });
  m.AddTransition(&a2, &c, [] { return true; });  // added from the other object
  m.SetState(&a);
  m.Tick();
  EXPECT_EQ(m.CurrentState(), &c);
}

TEST_F(StateMachineTest, SetStateWithTheCurrentStateDoesNothing) {
  m.SetState(&a);
  m.SetState(&a);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.enter"}));

  SelfSetter s;
  s.machine = &m;
  m.SetState(&s);  // asks for itself inside OnEnter
  m.SetState(&b);  // and inside OnExit
  EXPECT_EQ(s.enters, 1);
  EXPECT_EQ(s.exits, 1);
  EXPECT_EQ(m.CurrentState(), &b);
}

TEST(NullControllerTest, StoresIgnoreRotationAndDoesNothingElse) {
  NullController n;
  EXPECT_FALSE(n.IgnoreRotationInput());
  n.SetIgnoreRotationInput(true);
  n.HandleMovement();
  n.HandlePhysics();
  n.RotateModel({1, 2, 3});
  EXPECT_TRUE(n.IgnoreRotationInput());
}

}  // namespace
