/*
 * Each tick takes at most one transition, trying conditions in the order they were added, and the
 * state just entered is ticked in that same call.
 */
#include "core/StateMachine.h"

#include <typeinfo>

StateMachine::TransitionList StateMachine::EmptyTransitions;

StateMachine::StateMachine() : _currentTransitions(&_ownEmptyTransitions) {}

void StateMachine::AddTransition(IState* from, IState* to, Predicate condition) {
  auto& list = _transitions[std::type_index(typeid(*from))];
  if (!list) list = std::make_unique<TransitionList>();
  list->emplace_back(to, std::move(condition));
}

void StateMachine::AddAnyTransition(IState* to, Predicate condition) {
  _anyTransitions.emplace_back(to, std::move(condition));
}

void StateMachine::SetState(IState* state) {
  // Without this, an any-state transition whose condition keeps holding would re-enter its target
  // every tick.
  if (state == _currentState) return;
  if (_currentState) _currentState->OnExit();
  _currentState = state;
  auto it = _transitions.find(std::type_index(typeid(*state)));
  // The list is looked up only on entry, so a class's first transition must be added before its
  // state becomes current.
  _currentTransitions = it != _transitions.end() ? it->second.get() : &EmptyTransitions;
  state->OnEnter();
}

void StateMachine::Tick() {
  if (const Transition* t = GetTransition()) SetState(t->To);
  if (_currentState) _currentState->Tick();
}

const StateMachine::Transition* StateMachine::GetTransition() const {
  for (const auto& t : _anyTransitions)
    if (t.Condition()) return &t;
  for (const auto& t : *_currentTransitions)
    if (t.Condition()) return &t;
  return nullptr;
}
