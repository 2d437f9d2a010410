#pragma once
// Puffs of dust under a walking character; the effects side provides the emitter.

class IDustEmitter {
 public:
  virtual ~IDustEmitter() = default;
  /// One walking step's worth of dust, asked for every frame while walking.
  virtual void DustStep() = 0;
};
