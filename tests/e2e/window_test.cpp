// The real game in a window (SDL's offscreen driver gives GL without a display): it draws the
// zoo and its interface, and writes the last frame as a PNG.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <glm/glm.hpp>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "e2e/db.h"
#include "e2e/process.h"

namespace lumora::e2e {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  glm::ivec3 At(int x, int y) const {  // y from the top
    const unsigned char* p = &rgba[static_cast<size_t>((y * width + x) * 4)];
    return {p[0], p[1], p[2]};
  }
};

Picture Load(const std::string& path) {
  Picture pic;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4);
  if (data) {
    pic.rgba.assign(data, data + static_cast<size_t>(pic.width * pic.height * 4));
    stbi_image_free(data);
  }
  return pic;
}

Finished RunWindowed(const TempDir& dir, const std::string& shot, const std::string& lang) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::vector<std::string> args{"--window",     "540x960", "--frames",   "300",
                                "--screenshot", shot,      "--data-dir", dir.path()};
  if (!lang.empty()) {
    args.push_back("--lang");
    args.push_back(lang);
  }
  return RunGame(args, std::chrono::seconds(120));
}

TEST(WindowTest, AWindowedRunDrawsTheZooAndWritesTheLastFrame) {
  TempDir dir;
  std::string shot = dir / "zoo.png";
  Finished run = RunWindowed(dir, shot, "");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Picture pic = Load(shot);
  ASSERT_EQ(pic.width, 540);
  ASSERT_EQ(pic.height, 960);
  // A drawn world has many colours; a blank or single-colour frame has few.
  std::set<int> colours;
  for (int y = 0; y < pic.height; y += 8)
    for (int x = 0; x < pic.width; x += 8) {
      glm::ivec3 c = pic.At(x, y) / 16;
      colours.insert(c.r * 256 + c.g * 16 + c.b);
    }
  EXPECT_GT(colours.size(), 20u);
}

TEST(WindowTest, AScreenshotThatCannotBeWrittenIsSaidAndExitsNonZero) {
  TempDir dir;
  // /dev/full takes no byte, as a full disk; a missing folder leaves nothing behind either.
  for (const std::string& shot : {std::string("/dev/full"), dir / "missing/zoo.png"}) {
    SCOPED_TRACE(shot);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Finished run =
        RunGame({"--frames", "30", "--screenshot", shot, "--data-dir", dir.path()}, std::chrono::seconds(120));
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_NE(run.err.find("no screenshot written: could not write " + shot), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST(WindowTest, TheInterfaceFollowsTheLanguage) {
  TempDir english, french;
  ASSERT_EQ(RunWindowed(english, english / "en.png", "en").exitCode, 0);
  ASSERT_EQ(RunWindowed(french, french / "fr.png", "fr").exitCode, 0);
  Picture en = Load(english / "en.png"), fr = Load(french / "fr.png");
  ASSERT_EQ(en.rgba.size(), fr.rgba.size());
  EXPECT_NE(en.rgba, fr.rgba) << "the HUD's texts differ between English and French";
}

// The window's place is stored at quit and comes back at the next start when it fits a display
// (the offscreen driver's is 1024 x 768); a size on the command line wins, a bad one is ignored.
TEST(WindowTest, TheWindowsPlaceIsRememberedUnlessTheCommandLineSaysOtherwise) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  TempDir dir;
  std::string shot = dir / "shot.png";
  auto run = [&](std::vector<std::string> extra) {
    std::vector<std::string> args{"--frames", "5", "--screenshot", shot, "--data-dir", dir.path()};
    args.insert(args.end(), extra.begin(), extra.end());
    Finished f = RunGame(args, std::chrono::seconds(60));
    EXPECT_EQ(f.exitCode, 0) << f.err;
    Picture pic = Load(shot);
    return glm::ivec2(pic.width, pic.height);
  };
  auto stored = [&] {
    return Db(dir / "settings.db").Scalar("SELECT value FROM settings WHERE key='platform.window'");
  };
  auto store = [&](const std::string& value) {
    ASSERT_TRUE(
        Db(dir / "settings.db", false).Exec("UPDATE settings SET value='" + value + "' WHERE key='platform.window'"));
  };

  EXPECT_EQ(run({"--window", "540x960"}), glm::ivec2(540, 960));
  ASSERT_TRUE(stored());
  EXPECT_TRUE(stored()->ends_with(" 540 960")) << *stored();

  store("10 20 400 600");
  EXPECT_EQ(run({}), glm::ivec2(400, 600)) << "the remembered size";
  EXPECT_EQ(stored(), std::optional<std::string>("10 20 400 600")) << "and place, stored again";
  EXPECT_EQ(run({"--window", "300x500"}), glm::ivec2(300, 500)) << "the command line wins";

  for (const char* bad : {"garbage", "5000 20 400 600", "10 20 0 0"}) {
    SCOPED_TRACE(bad);
    store(bad);
    EXPECT_EQ(run({}), glm::ivec2(540, 960)) << "the default";
  }
}

}  // namespace
}  // namespace lumora::e2e
