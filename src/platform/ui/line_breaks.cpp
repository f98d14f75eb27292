#include "platform/ui/line_breaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <string>

#include "platform/engine/log.h"

namespace lumora::ui {

struct LineBreaker::Impl {
  std::unique_ptr<icu::BreakIterator> iterator;
};

LineBreaker::LineBreaker(std::string_view language) : impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale(std::string(language).c_str());
  impl_->iterator.reset(icu::BreakIterator::createLineInstance(locale, status));
  if (U_FAILURE(status)) {
    impl_->iterator.reset();
    LogOnce("text:line-breaks",
            fmt::format("ICU's line breaking could not start ({}); texts wrap only at line ends", u_errorName(status)));
  }
}

LineBreaker::~LineBreaker() = default;

std::vector<LineBreak> LineBreaker::Opportunities(std::string_view utf8) const {
  std::vector<LineBreak> out;
  if (!impl_->iterator || utf8.empty()) return out;
  // A UTF-8 UText: the iterator's positions are byte offsets, the same as HarfBuzz's clusters.
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
  if (U_FAILURE(status)) return out;
  icu::BreakIterator& it = *impl_->iterator;
  it.setText(text, status);
  if (U_SUCCESS(status)) {
    for (int32_t at = it.next(); at != icu::BreakIterator::DONE; at = it.next()) {
      if (at <= 0 || static_cast<size_t>(at) >= utf8.size()) continue;
      out.push_back({static_cast<uint32_t>(at), it.getRuleStatus() >= UBRK_LINE_HARD});
    }
  }
  // The iterator keeps its own clone of the UText, still pointing at utf8: let it go too.
  UText* empty = utext_openUTF8(nullptr, "", 0, &status);
  it.setText(empty, status);
  utext_close(empty);
  utext_close(text);
  return out;
}

}  // namespace lumora::ui
