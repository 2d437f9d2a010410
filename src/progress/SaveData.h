/*
 * A plain value that carries progress between PlayerStats and the codec. SaveLoadHandler fills it
 * from the live state or applies it back, and SaveDataCodec turns it into bytes and rebuilds it.
 * It checks no ranges itself: the clamping happens in PlayerStats' setters when a record is
 * applied.
 */
#pragma once
// The record kept in the save file: the player's progress, without the car's condition.

class SaveData {
 public:
  /// The values of a new save.
  SaveData() = default;
  // SaveDataCodec::FromMembers passes these by position, so a change of order here must be made
  // there too. Neighbouring ints or bools that trade places still compile.
  SaveData(int carDurabilityLevel, int tireDurabilityLevel, int gasTankCapacityLevel,
           int pitstopSpeedLevel, int carSkinIndex, int moneyCount, bool hasFixedTires,
           bool hasFoughtFire, bool hasRefueledGas, bool isFirstPlaySession, int finishedRaceCount,
           bool hasBoughtUpgrades, int lastRaceTrackSceneIndex)
      : _carDurabilityLevel(carDurabilityLevel),
        _tireDurabilityLevel(tireDurabilityLevel),
        _gasTankCapacityLevel(gasTankCapacityLevel),
        _pitstopSpeedLevel(pitstopSpeedLevel),
        _carSkinIndex(carSkinIndex),
        _moneyCount(moneyCount),
        _hasFixedTires(hasFixedTires),
        _hasFoughtFire(hasFoughtFire),
        _hasRefueledGas(hasRefueledGas),
        _isFirstPlaySession(isFirstPlaySession),
        _finishedRaceCount(finishedRaceCount),
        _hasBoughtUpgrades(hasBoughtUpgrades),
        _lastRaceTrackSceneIndex(lastRaceTrackSceneIndex) {}

  int CarDurabilityLevel() const { return _carDurabilityLevel; }
  int TireDurabilityLevel() const { return _tireDurabilityLevel; }
  int GasTankCapacityLevel() const { return _gasTankCapacityLevel; }
  int PitstopSpeedLevel() const { return _pitstopSpeedLevel; }
  int CarSkinIndex() const { return _carSkinIndex; }
  int MoneyCount() const { return _moneyCount; }
  bool HasFixedTires() const { return _hasFixedTires; }
  bool HasFoughtFire() const { return _hasFoughtFire; }
  bool HasRefueledGas() const { return _hasRefueledGas; }
  /// The negation of "the tutorial race is finished": the file keeps no flag of its own.
  bool IsFirstPlaySession() const { return _isFirstPlaySession; }
  int FinishedRaceCount() const { return _finishedRaceCount; }
  void SetFinishedRaceCount(int count) { _finishedRaceCount = count; }
  bool HasBoughtUpgrades() const { return _hasBoughtUpgrades; }
  void SetHasBoughtUpgrades(bool value) { _hasBoughtUpgrades = value; }
  int LastRaceTrackSceneIndex() const { return _lastRaceTrackSceneIndex; }

  // Compares member by member, so a field added later takes part without further code.
  bool operator==(const SaveData&) const = default;

 private:
  // Levels start at 1, the lowest value PlayerStats' level setters accept, so applying a new save
  // leaves them unchanged.
  int _carDurabilityLevel = 1;
  int _tireDurabilityLevel = 1;
  int _gasTankCapacityLevel = 1;
  int _pitstopSpeedLevel = 1;
  int _carSkinIndex = 0;
  int _moneyCount = 0;
  bool _hasFixedTires = false;
  bool _hasFoughtFire = false;
  bool _hasRefueledGas = false;
  // Must start true: SaveLoadHandler sets the tutorial race as finished when this is false.
  bool _isFirstPlaySession = true;
  int _finishedRaceCount = 0;
  bool _hasBoughtUpgrades = false;
  int _lastRaceTrackSceneIndex = 1;
};
