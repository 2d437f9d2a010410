#pragma once
// Pays the race prize as a show: the prize on the result panel counts down while money
// packs burst out and fly to the money counter, each paying its share on arrival. The
// continue control (or quitting) cuts the show short, pays the rest and saves.
#include <map>
#include <unordered_map>
#include <vector>

#include "core/IMoneyTransfer.h"
#include "platform/content/TypeInfoFwd.h"
#include "platform/core/Event.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Transform.h"

class MoneyManager;
class MoneyPack;
class PlaceTracker;
class SaveLoadHandler;
class Text;

class WinMoneyUpdater : public Behaviour, public IMoneyTransfer {
 public:
  Event<>& MoneyTransfered() override { return _moneyTransfered; }

  /// The prize for a finishing place: the first three have their own, any other the base.
  int PrizeForPlace(int place) const;
  /// Starts the payout of the prize for the place the tracker last computed.
  void OnRaceFinished();
  /// Starts the payout show of `prize`.
  void PayPrize(int prize);
  /// The continue control: pays what is outstanding, announces it and saves.
  void OnNextLevel();

  int MoneyToTransfer() const { return _moneyToTransfer; }
  int MoneyDelivered() const { return _moneyDelivered; }
  bool IsDeliveringMoney() const { return _isDeliveringMoney; }

  void Awake() override;
  void OnApplicationQuit() override;

  static void Describe(TypeInfo<WinMoneyUpdater>& t);

 private:
  Routine CreateMoneyPacks(int money);
  void CutShort();
  void OnMoneyDelivered(int amount, MoneyPack* pack);
  void BurstPack();
  void CreatePack(int money);
  void ShootPack(GameObject* object, int money);
  GameObject* GetFromPool();
  void PlaceAtTemplate(GameObject* pack, Vec2 offset);
  void SetText(int money);

  Event<> _moneyTransfered;
  Ref<MoneyManager> _moneyManager;
  Ref<Text> _text;
  Ref<PlaceTracker> _placeTracker;
  Ref<Transform> _to;
  Ref<MoneyManager> _manager;
  Ref<GameObject> _packTemplate;
  Ref<SaveLoadHandler> _saveLoadHandler;
  std::map<int, int> _moneyForPlace;
  std::vector<Ref<GameObject>> _packs;
  int _moneyToTransfer = 0;
  int _moneyDelivered = 0;
  bool _isDeliveringMoney = false;
  std::unordered_map<MoneyPack*, Subscription> _delivered;  // one per pack in flight
};
