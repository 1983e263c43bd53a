// The checker form's methods: its state, its own fields, and the handlers bound to the form and
// its objects.
#pragma once

#include <optional>
#include <string>

#include "check/checker_form.h"
#include "host/host.h"

namespace lexivet::checker {

// The name that the checker's form file gives as its methods.
inline constexpr const char* kCheckerMethods = "lexivet.checker";
// The checker form's name, as enumformnames lists it.
inline constexpr const char* kCheckerFormName = "Lexivet";

class Checker final : public host::FormMethods, public check::CheckerForm {
 public:
  Checker(host::Host& host, host::Form& form);

  void pressEffect(std::string_view raisedButton) override;

 private:
  void bindHandlers(host::Form& form);
};

// The check run of a checker form; nullptr for any other form.
[[nodiscard]] check::CheckRun* checkRunOf(const host::Form& form);
// A state variable of a checker form by its name (see Checker::stateValue); nullopt for
// another form or a name the state does not have.
[[nodiscard]] std::optional<std::string> stateValueOf(const host::Form& form,
                                                      std::string_view name);

// Lets form files that name the checker's methods open as the checker.
void registerChecker(host::Host& host);

}  // namespace lexivet::checker
