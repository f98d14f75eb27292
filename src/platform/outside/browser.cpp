/*
 * Checks a requested address, hands it to a child process and logs how that went. OpenURL writes
 * one row per request, whatever the outcome, while opened_ gains only pages that were launched or
 * recorded headless. Ids of launched children stay in children_ until a later request or the
 * destructor collects them.
 */
#include "platform/outside/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/clock.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/outside/service_log.h"

extern char** environ;

namespace lumora {

namespace {
constexpr std::string_view INSERT_OPEN = "INSERT INTO browser_opens(time, address, outcome) VALUES(?, ?, ?)";
}  // namespace

SystemBrowser::SystemBrowser(ServiceLog& log, WebPages pages) : log_(log), pages_(std::move(pages)) {
  log_.Define(
      "CREATE TABLE IF NOT EXISTS browser_opens("
      "id INTEGER PRIMARY KEY, time TEXT NOT NULL, address TEXT NOT NULL, outcome TEXT NOT NULL)");
}

SystemBrowser::~SystemBrowser() { ReapFinished(); }

bool SystemBrowser::OpenURL(std::string_view address) {
  ReapFinished();
  if (!WebPages::IsWebAddress(address)) {
    LogOnce("browser refused", "browser: only http(s) addresses are opened; a request was refused");
    Record(address, "refused");
    return false;
  }
  std::string page(address);
  // Without a current engine the run counts as headless too, so no process is started.
  bool headless = !Engine::HasCurrent() || Engine::Current().config().headless;
  if (headless) {
    opened_.push_back(page);
    Record(page, "recorded");
    return true;
  }
  if (!Launch(page)) {
    Record(page, "failed");
    return false;
  }
  opened_.push_back(page);
  Record(page, "opened");
  return true;
}

bool SystemBrowser::Launch(const std::string& address) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, hence strerror(rc) below; 0
  // says that the child started, not that a page appeared.
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    LogOnce("browser spawn",
            fmt::format("browser: cannot start xdg-open ({}); the page was not opened", std::strerror(rc)));
    return false;
  }
  children_.push_back(pid);
  return true;
}

// xdg-open hands the page over and exits; its status is collected without waiting.
void SystemBrowser::ReapFinished() {
  // With WNOHANG, waitpid gives 0 while the child still runs; its pid, once collected, or -1 on an
  // error drops the entry.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

void SystemBrowser::Record(std::string_view address, std::string_view outcome) {
  log_.Record(INSERT_OPEN, {Clock::Format(Clock::NowTicks()), std::string(address), std::string(outcome)});
}

}  // namespace lumora
