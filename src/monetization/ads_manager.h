#pragma once
// Advertising set-up, a plain object made by Init.
namespace lumora {

class AdsManager {
 public:
  static void Init();
  static int initCount;
  static void ResetStatics() { initCount = 0; }
};

}  // namespace lumora
