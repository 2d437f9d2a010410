#pragma once
// The prize for each finishing place.

class MoneyStats {
 public:
  static constexpr int BaseFirstPlacePrize = 690;
  static constexpr int BaseSecondPlacePrize = 420;
  static constexpr int BaseThirdPlacePrize = 333;
  static constexpr int BaseOtherPlacePrize = 150;  ///< any place after the third
};
