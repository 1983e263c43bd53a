// The bound on how long a connection waits must leave the person's own setting in force.
// An unreadable setting shows whose was taken: libpq refuses it by name before it waits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/team_server.h"

namespace lexivet::host {
namespace {

// Sets an environment variable for one scope, as it was afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(TeamServerConnect, ThePersonsOwnConnectTimeoutIsKept) {
  struct Case {
    const char* how;
    const char* conninfo;
    const char* environment;  // PGCONNECT_TIMEOUT
  };
  const Case cases[] = {
      {"key=value", "host=127.0.0.1 port=1 connect_timeout=soon", nullptr},
      {"URI", "postgresql://127.0.0.1:1/firm?connect_timeout=soon", nullptr},
      {"environment", "host=127.0.0.1 port=1", "soon"},
  };
  for (const Case& c : cases) {
    const ScopedEnv env("PGCONNECT_TIMEOUT", c.environment);
    const auto connected = TeamServer::connect(c.conninfo);
    EXPECT_FALSE(connected) << c.how;
    EXPECT_NE(connected.why().find("\"soon\" for connection option \"connect_timeout\""),
              std::string::npos)
        << c.how << ": " << connected.why();
  }
}

}  // namespace
}  // namespace lexivet::host
