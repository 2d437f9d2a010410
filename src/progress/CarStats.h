/*
 * Holds five plain integers with no link back to their source, so later changes to the player's
 * stats don't reach a copy already taken. Values are stored as given, without range checks.
 */
#pragma once
// A copy of the player's four skill levels and car-body index, taken at one moment.

class CarStats {
 public:
  CarStats() = default;
  // All five parameters are ints, so swapped arguments still compile; keep the order durability,
  // tank, tires, pit stop, car index.
  CarStats(int carDurabilityLevel, int tankCapacityLevel, int tiresDurabilityLevel,
           int pitStopSpeedLevel, int carIndex)
      : _carDurabilityLevel(carDurabilityLevel),
        _tankCapacityLevel(tankCapacityLevel),
        _tiresDurabilityLevel(tiresDurabilityLevel),
        _pitStopSpeedLevel(pitStopSpeedLevel),
        _carIndex(carIndex) {}

  int CarDurabilityLevel() const { return _carDurabilityLevel; }
  int TankCapacityLevel() const { return _tankCapacityLevel; }
  int TiresDurabilityLevel() const { return _tiresDurabilityLevel; }
  int PitStopSpeedLevel() const { return _pitStopSpeedLevel; }
  int CarIndex() const { return _carIndex; }
  void SetCarDurabilityLevel(int v) { _carDurabilityLevel = v; }
  void SetTankCapacityLevel(int v) { _tankCapacityLevel = v; }
  void SetTiresDurabilityLevel(int v) { _tiresDurabilityLevel = v; }
  void SetPitStopSpeedLevel(int v) { _pitStopSpeedLevel = v; }
  void SetCarIndex(int v) { _carIndex = v; }

  // Compares all five fields, so two copies differ as soon as one level or the car index does.
  bool operator==(const CarStats&) const = default;

 private:
  int _carDurabilityLevel = 0;
  int _tankCapacityLevel = 0;
  int _tiresDurabilityLevel = 0;
  int _pitStopSpeedLevel = 0;
  int _carIndex = 0;
};
