#pragma once
// Drives an actor: guarded transitions between states, the current state ticked once
// per frame. Transitions are kept per state class, so every state object of a class
// shares one list; transitions from "any" state are checked first.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/IState.h"

class StateMachine {
 public:
  using Predicate = std::function<bool()>;

  StateMachine();

  /// Adds a guarded transition from every state of `from`'s class to `to`.
  void AddTransition(IState* from, IState* to, Predicate condition);
  /// Adds a guarded transition that applies whatever the current state is.
  void AddAnyTransition(IState* to, Predicate condition);
  /// Exits the current state and enters `state`; nothing when it is already current.
  void SetState(IState* state);
  /// Takes the first transition whose condition holds, then ticks the current state.
  void Tick();

  IState* CurrentState() const { return _currentState; }

 private:
  class Transition {
   public:
    Transition(IState* to, Predicate condition) : To(to), Condition(std::move(condition)) {}
    IState* const To;
    const Predicate Condition;
  };
  using TransitionList = std::vector<Transition>;

  const Transition* GetTransition() const;

  IState* _currentState = nullptr;
  // Lists live on the heap so that _currentTransitions stays valid while the map grows.
  std::unordered_map<std::type_index, std::unique_ptr<TransitionList>> _transitions;
  TransitionList* _currentTransitions;
  TransitionList _ownEmptyTransitions;
  TransitionList _anyTransitions;

  static TransitionList EmptyTransitions;  // shared by all machines, never added to
};
