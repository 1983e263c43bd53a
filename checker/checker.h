// The checker form's methods: its state, its own fields, and the handlers bound to the form and
// its objects.
#pragma once

#include <optional>
#include <string>

#include "checker/checker_state.h"
#include "host/host.h"

namespace lexivet::checker {

// The name that the checker's form file gives as its methods.
inline constexpr const char* kCheckerMethods = "lexivet.checker";
// The checker form's name, as enumformnames lists it.
inline constexpr const char* kCheckerFormName = "Lexivet";

class Checker final : public host::FormMethods {
 public:
  Checker(host::Host& host, host::Form& form);

  [[nodiscard]] host::Host& host() { return host_; }
  [[nodiscard]] host::FormEngine& forms() { return host_.forms(); }
  [[nodiscard]] host::TableEngine& tables() { return host_.tables(); }

  // One of the checker form's own objects: f1, f2, lostfocus, b1, ...
  [[nodiscard]] host::UiHandle object(std::string_view name);

  // The focus-loss flag kept in the hidden field `lostfocus`.
  [[nodiscard]] int lostfocus();
  void setLostfocus(int value);

  // A state variable as text, by its name; nullopt for a name the state does not have.
  [[nodiscard]] std::optional<std::string> stateValue(std::string_view name);

  CheckerState state;

 private:
  void bindHandlers(host::Form& form);

  host::Host& host_;
  host::FormHandle own_;
};

// Lets form files that name the checker's methods open as the checker.
void registerChecker(host::Host& host);

}  // namespace lexivet::checker
