#pragma once
// The web pages the game may open: the publisher's privacy policy, the advertising partners
// and the cross-promoted game. Built-in addresses, each overridable by a string of the same
// key in the data dir's remote-settings.json ("PrivacyPolicyUrl", "PartnersUrl",
// "CrossPromoUrl"); an override that is not an http(s) address is ignored, said once.
#include <filesystem>
#include <string>
#include <string_view>

namespace lumora {

struct WebPages {
  static constexpr const char* PRIVACY_POLICY_KEY = "PrivacyPolicyUrl";
  static constexpr const char* PARTNERS_KEY = "PartnersUrl";
  static constexpr const char* CROSS_PROMO_KEY = "CrossPromoUrl";

  std::string privacyPolicy = "https://www.example.com/lumora/privacy-policy";
  std::string advertisingPartners = "https://www.example.com/lumora/advertising-partners";
  std::string crossPromotion = "https://www.example.com/lumora/more-games";

  // An empty path or a missing file gives the built-in pages.
  static WebPages Load(const std::filesystem::path& remoteSettingsFile);
  // "http://" or "https://" (any case), a host, and no spaces or control characters.
  static bool IsWebAddress(std::string_view address);
};

}  // namespace lumora
