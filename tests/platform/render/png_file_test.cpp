// Screenshots are written whole or not at all: a full disk leaves the old picture (or none)
// and never a truncated file, and says why.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/resource.h>

#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "platform/render/png_file.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr int SIZE = 64;

// Noise, so the PNG is about as large as its pixels (12 KB) and cannot slip under a small limit.
std::vector<unsigned char> Noise(unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<unsigned char> rgb(SIZE * SIZE * 3);
  for (unsigned char& c : rgb) c = static_cast<unsigned char>(gen());
  return rgb;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename());
  return names;
}

// WritePngFile in a child whose files may not grow past limit bytes (as on a disk with that
// much room left); "" when it wrote, else its error.
std::string WriteInChild(const fs::path& path, const std::vector<unsigned char>& rgb, rlim_t limit) {
  std::optional<std::string> out = test::RunForked([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit room{};
    getrlimit(RLIMIT_FSIZE, &room);
    room.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &room);
    std::string error;
    if (WritePngFile(path, SIZE, SIZE, rgb, error)) return std::string();
    return error.empty() ? std::string("no reason given") : error;
  });
  return out ? *out : "the child ended abnormally";
}

TEST(PngFile, APictureIsWrittenWholeOrNotAtAll) {
  struct Case {
    const char* label;
    std::function<fs::path(const fs::path& dir)> target;  // makes what is there, returns the path to write
    rlim_t room;                                          // bytes a file may grow to
    const char* errorSays;                                // nullptr: written
  };
  auto fresh = [](const fs::path& dir) { return dir / "shot.png"; };
  auto overOld = [](const fs::path& dir) {
    std::ofstream(dir / "shot.png") << "the old picture";
    return dir / "shot.png";
  };
  const std::vector<Case> cases = {
      {"a new file", fresh, RLIM_INFINITY, nullptr},
      {"over an old picture", overOld, RLIM_INFINITY, nullptr},
      {"through a link, which stays a link",
       [](const fs::path& dir) {
         fs::create_directory(dir / "real");
         std::ofstream(dir / "real" / "shot.png") << "the old picture";
         fs::create_symlink("real/shot.png", dir / "shot.png");
         return dir / "shot.png";
       },
       RLIM_INFINITY, nullptr},
      {"a new file with no room on the disk", fresh, 4096, "File too large"},
      {"over an old picture with no room on the disk", overOld, 4096, "File too large"},
      {"in a folder that is not there", [](const fs::path& dir) { return dir / "missing" / "shot.png"; }, RLIM_INFINITY,
       "No such file or directory"},
      {"a full device", [](const fs::path&) { return fs::path("/dev/full"); }, RLIM_INFINITY,
       "No space left on device"},
  };
  const std::vector<unsigned char> picture = Noise(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    fs::path path = c.target(dir.path());
    fs::path real = fs::exists(path) && fs::is_symlink(path) ? dir.path() / "real" / "shot.png" : path;
    std::set<std::string> namesBefore = Names(dir.path());
    std::string before = fs::is_regular_file(real) ? ReadFile(real) : "";

    std::string error = WriteInChild(path, picture, c.room);
    if (!c.errorSays) {
      EXPECT_EQ(error, "");
      int w = 0, h = 0, channels = 0;
      unsigned char* back = stbi_load(path.c_str(), &w, &h, &channels, 3);
      ASSERT_TRUE(back) << "not a PNG";
      EXPECT_TRUE(w == SIZE && h == SIZE && std::equal(picture.begin(), picture.end(), back));
      stbi_image_free(back);
    } else {
      EXPECT_NE(error.find(c.errorSays), std::string::npos) << error;
      EXPECT_NE(error.find(path.string()), std::string::npos) << "the message names the file: " << error;
      if (fs::is_regular_file(real)) {
        EXPECT_TRUE(ReadFile(real) == before) << "the old picture is kept as it was";
      }
    }
    std::set<std::string> expected = namesBefore;
    if (!c.errorSays) expected.insert("shot.png");
    EXPECT_EQ(Names(dir.path()), expected) << "no temporary file is left behind";
    if (real != path) {
      EXPECT_TRUE(fs::is_symlink(path));
      EXPECT_EQ(Names(real.parent_path()), std::set<std::string>{"shot.png"});
    }
  }
}

}  // namespace
}  // namespace lumora
