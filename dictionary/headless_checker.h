// The checker without a screen, for the batch tools and the benchmarks: a host whose boxes and
// pauses go nowhere, with the checker form opened from its own directory, so that every lookup
// is the one the desktop host makes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/host.h"

namespace lexivet::checker {
class Checker;
}

namespace lexivet::dictionary {

class HeadlessChecker {
 public:
  // Opens `checkerDirectory`/lexivet.lxf with `privateDirectory` as :PRIV:; nullptr and
  // `error` when the form or one of the dictionary tables does not open (the host has told
  // why on standard error).
  static std::unique_ptr<HeadlessChecker> start(const std::filesystem::path& checkerDirectory,
                                                const std::filesystem::path& privateDirectory,
                                                std::string& error);
  ~HeadlessChecker();
  HeadlessChecker(const HeadlessChecker&) = delete;
  HeadlessChecker& operator=(const HeadlessChecker&) = delete;

  [[nodiscard]] checker::Checker& checker() { return *checker_; }
  [[nodiscard]] host::Host& host() { return *host_; }
  [[nodiscard]] host::Form& form() { return *form_; }

  // The check loop's lookup (`wordcheck`).
  [[nodiscard]] bool isListed(host::TextView word);
  // What the word finder shows in f1 once `word` stands in the change-to field and a key is
  // pressed there: "FOUND:  " and the stored spelling, "NOT FOUND", or "" for a blank word.
  [[nodiscard]] host::Text findWord(host::TextView word);
  // One keystroke (End) in the change-to field, with whatever it holds.
  void pressKeyInChangeToField();

 private:
  HeadlessChecker();
  std::unique_ptr<host::SilentFrontEnd> frontEnd_;
  std::unique_ptr<host::Host> host_;
  std::shared_ptr<host::Form> form_;
  checker::Checker* checker_ = nullptr;
  host::UiObject* changeTo_ = nullptr;
};

}  // namespace lexivet::dictionary
