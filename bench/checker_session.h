// The checker form opened in a host without a screen, so that a benchmark times what a person's
// click or keystroke costs, handlers and all.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "checker/checker.h"
#include "host/host.h"

namespace lexivet::bench {

class CheckerSession {
 public:
  // Opens the checker directory's form file with a scratch private directory; nullptr and
  // `error` when it does not open with its dictionaries.
  static std::unique_ptr<CheckerSession> start(std::string& error);
  ~CheckerSession();
  CheckerSession(const CheckerSession&) = delete;
  CheckerSession& operator=(const CheckerSession&) = delete;

  [[nodiscard]] host::Host& host() { return *host_; }
  [[nodiscard]] host::Form& form() { return *form_; }
  [[nodiscard]] checker::Checker& checker() { return *checker_; }

  // Puts `word` into the change-to field and presses a key there; what f1 then shows.
  host::Text findWord(host::TextView word);
  // One keystroke (End) in the change-to field, with whatever it holds.
  void pressKeyInChangeToField();

 private:
  CheckerSession() = default;
  host::SilentFrontEnd frontEnd_;
  std::unique_ptr<host::Host> host_;
  std::shared_ptr<host::Form> form_;
  checker::Checker* checker_ = nullptr;
};

// The longest field the lightning button checks.
inline constexpr std::size_t kFieldLength = 15000;

// kFieldLength characters of listed words from the text, its `firstWord`th token on (the
// tokens over and over); without the text, a sentence over and over.
[[nodiscard]] host::Text listedField(CheckerSession& session, std::size_t firstWord = 0);
// The listed field with every 20th word, from the `firstMisspelt`th, misspelt by two
// neighbouring letters swapped (the first swap that the dictionaries do not list), as a
// person's slips are.
[[nodiscard]] host::Text misspeltField(CheckerSession& session, std::size_t firstWord,
                                       std::size_t firstMisspelt);

// A target form of one field holding `text`, beside the checker.
std::shared_ptr<host::Form> openTarget(CheckerSession& session, const std::string& name,
                                       const std::string& field, host::Text text);

}  // namespace lexivet::bench
