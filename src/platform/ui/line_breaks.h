#pragma once
// Where a line of UTF-8 text may end, by the Unicode line breaking rules (ICU's line break
// iterator): never inside a word, never before "!" or ",", between any two ideographs.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace lumora::ui {

struct LineBreak {
  uint32_t offset = 0;     // byte offset where the next line may begin
  bool mandatory = false;  // after "\n": the line must end here
};

class LineBreaker {
 public:
  // language: a code such as "ru" (empty: the root rules); only a few languages change them.
  explicit LineBreaker(std::string_view language = "");
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // Every break opportunity inside the text, ascending; neither 0 nor the text's end is listed.
  // Empty when ICU could not start (said once): the text then only breaks at "\n".
  std::vector<LineBreak> Opportunities(std::string_view utf8) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lumora::ui
