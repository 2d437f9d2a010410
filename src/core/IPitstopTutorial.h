#pragma once
// The pit-stop tutorial as the pit-stop car starts it, once the car's parts are broken.

class IPitstopTutorial {
 public:
  virtual ~IPitstopTutorial() = default;
  /// Starts the tutorial on the parts that are broken now.
  virtual void Init() = 0;
};
