#pragma once
// Opening a web page in the system browser. Only http(s) addresses are opened, through
// xdg-open with an argument vector (never a shell); a headless run records without opening.
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outside/web_pages.h"

namespace lumora {

class ServiceLog;

class Browser {
 public:
  virtual ~Browser() = default;
  // False when the address was refused or could not be handed to the system.
  virtual bool OpenURL(std::string_view address) = 0;
  virtual const WebPages& pages() const = 0;
};

// Records every request in services.db, table browser_opens(id, time, address, outcome),
// outcome "opened", "recorded" (headless), "refused" or "failed".
class SystemBrowser : public Browser {
 public:
  SystemBrowser(ServiceLog& log, WebPages pages);
  ~SystemBrowser() override;
  SystemBrowser(const SystemBrowser&) = delete;
  SystemBrowser& operator=(const SystemBrowser&) = delete;

  bool OpenURL(std::string_view address) override;
  const WebPages& pages() const override { return pages_; }
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  bool Launch(const std::string& address);
  void ReapFinished();
  void Record(std::string_view address, std::string_view outcome);

  ServiceLog& log_;
  WebPages pages_;
  std::vector<std::string> opened_;
  std::vector<pid_t> children_;
};

}  // namespace lumora
