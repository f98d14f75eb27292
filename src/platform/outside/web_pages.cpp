/*
 * Chooses the web addresses the game opens: the built-in ones, each replaced by a remote setting
 * that passes IsWebAddress. Load reads the file once and treats each key separately, so one
 * refused address leaves the other overrides in force.
 */
#include "platform/outside/web_pages.h"

#include <cctype>

#include "platform/engine/log.h"
#include "platform/outside/remote_settings.h"

namespace lumora {

namespace {
constexpr size_t MAX_ADDRESS_LENGTH = 2048;

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // Only text is lowered, so prefix must be given in lower case.
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}
}  // namespace

bool WebPages::IsWebAddress(std::string_view address) {
  if (address.size() > MAX_ADDRESS_LENGTH) return false;
  size_t rest = 0;
  if (StartsWithNoCase(address, "https://"))
    rest = 8;
  else if (StartsWithNoCase(address, "http://"))
    rest = 7;
  else
    return false;
  if (rest >= address.size() || address[rest] == '/') return false;  // no host
  for (char c : address) {
    auto u = static_cast<unsigned char>(c);
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and be
    // refused as control characters.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  return true;
}

WebPages WebPages::Load(const std::filesystem::path& remoteSettingsFile) {
  WebPages pages;
  // The publisher SDK says what is wrong with a file it cannot use.
  const auto settings = RemoteSettings::Read(remoteSettingsFile).values;
  auto take = [&settings](const char* key, std::string& page) {
    auto it = settings.find(key);
    if (it == settings.end()) return;
    if (IsWebAddress(it->second)) {
      page = it->second;
      return;
    }
    LogOnce(std::string("web page ") + key,
            fmt::format("remote-settings.json: {} is not an http(s) address; using the built-in page", key));
  };
  take(PRIVACY_POLICY_KEY, pages.privacyPolicy);
  take(PARTNERS_KEY, pages.advertisingPartners);
  take(CROSS_PROMO_KEY, pages.crossPromotion);
  return pages;
}

}  // namespace lumora
