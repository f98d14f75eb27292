// The web pages the game opens: only http(s) addresses, the configured ones, from the links of
// the cross-promotion card and the SDK's privacy screen; and the haptics' records.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/interface/cross_promo_card.h"
#include "content/interface/privacy_screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/outside/browser.h"
#include "platform/outside/haptics.h"
#include "platform/outside/outside_services.h"
#include "platform/outside/ov_cross_promo.h"
#include "platform/outside/service_log.h"
#include "platform/outside/web_pages.h"
#include "platform/store/stored_settings.h"
#include "platform/ui/button.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Runs the browser without an engine, so the answer of OpenURL and the rows in the log can be
// checked for every address with nothing being launched.
TEST(Browser, OpensOnlyHttpAndHttpsAddressesAndRecordsEveryRequest) {
  ResetLogOnce();
  auto log = ServiceLog::OpenInMemory();
  SystemBrowser browser(*log, WebPages{});
  struct Row {
    const char* address;
    bool opened;
  };
  // The scheme matches in either case and needs a host after it. A space or line break inside the
  // address refuses it, and so does text ahead of the scheme, even when a good address follows.
  const Row rows[] = {
      {"https://www.example.com/lumora/privacy-policy", true},
      {"HTTP://EXAMPLE.COM/x?y=1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/", false},
      {"https://", false},
      {"https:///no-host", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n--new-window", false},
      {"--help https://example.com", false},
      {"", false},
  };
  for (const Row& row : rows) EXPECT_EQ(browser.OpenURL(row.address), row.opened) << row.address;

  // Refused requests leave a row too, the empty address included, so ordering by id lines record i
  // up with rows[i].
  auto recorded = log->Query("SELECT address, outcome FROM browser_opens ORDER BY id");
  ASSERT_EQ(recorded.size(), std::size(rows));
  for (size_t i = 0; i < recorded.size(); ++i) {
    EXPECT_EQ(std::get<std::string>(recorded[i][0]), rows[i].address);
    EXPECT_EQ(std::get<std::string>(recorded[i][1]), rows[i].opened ? "recorded" : "refused")
        << "without an engine nothing is launched";
  }
  // Only the two accepted addresses are kept here, while the log holds all of them.
  EXPECT_EQ(browser.opened().size(), 2u);
}

// A windowed run hands the address to xdg-open as one argument, with no shell between: a
// stand-in xdg-open on PATH writes down the arguments it was given.
TEST(Browser, AWindowedRunPassesTheAddressToXdgOpenAsOneArgument) {
  ResetLogOnce();
  TempDir dir;
  fs::path script = dir.path() / "xdg-open";
  fs::path seen = dir.path() / "seen.txt";
  // The script writes the argument count and the first argument to a .part file and then renames
  // it, so the wait below can't find seen.txt half written.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << seen.string() << ".part'\n"
                        << "mv '" << seen.string() << ".part' '" << seen.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  // Copied into a string, because the pointer getenv gives may not outlive the setenv that
  // follows.
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

  auto settings = StoredSettings::OpenInMemory();
  auto services = SimulatedServices::InMemory();
  bool opened = false;
  {
    Engine engine(*settings, services->view(), EngineConfig{.headless = false});
    // A shell would split this address at & and ; and replace the $(...) and backquoted parts.
    // Arriving unchanged, with a count of 1, it can't have passed through one.
    opened = BrowserService().OpenURL("https://example.com/a?b=1&c=$(touch%20x);d=`id`");
  }
  // Put back before the first ASSERT, which would otherwise leave the test with the temporary
  // folder still on PATH.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);
  // The launched script runs on its own time, so wait up to 500 x 10 ms = 5 s. If the file never
  // comes, args is empty and the comparison fails.
  for (int i = 0; i < 500 && !fs::exists(seen); ++i) usleep(10'000);
  std::ifstream in(seen);
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "1|https://example.com/a?b=1&c=$(touch%20x);d=`id`");
  EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
  auto rows = services->log().Query("SELECT outcome FROM browser_opens");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::get<std::string>(rows[0][0]), "opened");
}

// Each address falls back on its own: the valid privacy page is taken, while the file: address and
// the number leave their built-in pages in place.
TEST(Browser, PagesComeFromRemoteSettingsWhenTheyAreWebAddresses) {
  ResetLogOnce();
  TempDir dir;
  std::ofstream(dir.path() / "remote-settings.json")
      << R"({"PrivacyPolicyUrl": "https://policy.example.org/p", "PartnersUrl": "file:///etc/passwd",)"
      << R"( "CrossPromoUrl": 12})";
  WebPages pages = WebPages::Load(dir.path() / "remote-settings.json");
  WebPages builtIn;
  EXPECT_EQ(pages.privacyPolicy, "https://policy.example.org/p");
  EXPECT_EQ(pages.advertisingPartners, builtIn.advertisingPartners);
  EXPECT_EQ(pages.crossPromotion, builtIn.crossPromotion);
  for (const std::string& page : {builtIn.privacyPolicy, builtIn.advertisingPartners, builtIn.crossPromotion})
    EXPECT_TRUE(WebPages::IsWebAddress(page)) << page;

  // A file that doesn't parse and one that isn't there both give the built-in pages.
  std::ofstream(dir.path() / "broken.json") << "{not json";
  EXPECT_EQ(WebPages::Load(dir.path() / "broken.json").privacyPolicy, builtIn.privacyPolicy);
  EXPECT_EQ(WebPages::Load(dir.path() / "absent.json").privacyPolicy, builtIn.privacyPolicy);
}

TEST(Haptics, CountsAndRecordsTapsOnlyWhileEnabled) {
  auto log = ServiceLog::OpenInMemory();
  SimulatedHaptics haptics(*log);
  haptics.LightTap();
  haptics.SetEnabled(false);
  haptics.LightTap();
  // Already disabled, so this adds no second "Disabled" row. The tap before it was dropped as
  // well, which leaves two taps and four events.
  haptics.SetEnabled(false);
  haptics.SetEnabled(true);
  haptics.LightTap();
  EXPECT_EQ(haptics.tapCount(), 2);
  auto rows = log->Query("SELECT event FROM haptics ORDER BY id");
  std::vector<std::string> events;
  for (const auto& row : rows) events.push_back(std::get<std::string>(row[0]));
  EXPECT_EQ(events, (std::vector<std::string>{"LightTap", "Disabled", "Enabled", "LightTap"}));
}

class PageLinksTest : public HeadlessFixture {};

TEST_F(PageLinksTest, TheCardAndThePartnersLinkOpenTheirConfiguredPages) {
  Scene& s = scene();
  OvCrossPromo* promo = BuildCrossPromo(s);
  PrivacyScreen* privacy = BuildPrivacyScreen(s);
  EXPECT_FALSE(promo->shown()) << "the card waits for the game to show it";
  promo->Show();
  PublisherSdk().OpenPrivacy(nullptr);
  Step();

  const WebPages& pages = services().browser().pages();
  struct Row {
    GameObject* root;
    const char* button;
    const std::string& page;
  };
  for (Row row : {Row{promo->gameObject(), "ButtonPlay", pages.crossPromotion},
                  Row{promo->gameObject(), "Card", pages.crossPromotion},
                  Row{privacy->gameObject(), "OvPartnersHyperlink", pages.advertisingPartners}}) {
    SCOPED_TRACE(row.button);
    Button* target = nullptr;
    for (Button* b : row.root->GetComponentsInChildren<Button>(true))
      if (b->gameObject()->name == row.button) target = b;
    // Stops here if the scene has no button of that name, before target is used.
    ASSERT_NE(target, nullptr);
    target->Click();
    // Must be an ASSERT: back() on an empty list is undefined.
    ASSERT_FALSE(services().browser().opened().empty());
    EXPECT_EQ(services().browser().opened().back(), row.page);
  }
  // Three clicks give three pages, so no click opened a page twice.
  EXPECT_EQ(services().browser().opened().size(), 3u);
}

}  // namespace
}  // namespace lumora
