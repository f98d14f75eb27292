#pragma once
// An upgrade bought with gold one level at a time: the feeder's capacity, the visitors'
// maximum, the visitors' speed (the shop will add more). Each level has its price; a ladder
// either ends with its table or repeats its last price for good.
#include <functional>
#include <span>
#include <string>

namespace lumora {

class InventoryManager;

class UpgradeLadder {
 public:
  enum class Top { Ends, RepeatsLast };

  constexpr UpgradeLadder(std::span<const int> prices, Top top) : prices_(prices), top_(top) {}

  // The price of the level after `level` levels were bought; -1 once a ladder that ends is
  // bought out.
  int Price(int level) const;
  bool BoughtOut(int level) const { return Price(level) < 0; }
  bool Affordable(const InventoryManager* inventory, int level) const;
  // The highest stored level that means something.
  int LastLevel() const;

  // Buys the next level: the gold is paid, the level goes up and is stored under levelKey,
  // and `raise` sets what the level changes (it stores it too), all in one save; then the
  // upgrade sound and a light tap. Nothing happens when the ladder is bought out or the gold
  // is short.
  bool Buy(InventoryManager* inventory, int& level, const std::string& levelKey,
           const std::function<void()>& raise) const;

 private:
  std::span<const int> prices_;
  Top top_;
};

}  // namespace lumora
