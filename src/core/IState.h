#pragma once
// One state of an actor's state machine.

class IState {
 public:
  virtual ~IState() = default;
  virtual void OnEnter() = 0;  ///< Once, when the state becomes current.
  virtual void Tick() = 0;     ///< Once per machine tick while current.
  virtual void OnExit() = 0;   ///< Once, when another state replaces it.
};
