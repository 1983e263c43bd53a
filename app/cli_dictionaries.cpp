#include "app/cli_dictionaries.h"

#include "host/host_path.h"

namespace lexivet::cli {

void addCheckerOptions(CLI::App& command, CheckerLocation& location) {
  location.checker = LEXIVET_CHECKER_DIR;
  location.privateDirectory = host::defaultPrivateDirectory().string();
  command
      .add_option("--checker", location.checker,
                  "The checker's own directory: lexivet.lxf, words1.db and words2.db")
      ->capture_default_str();
  command
      .add_option("--private", location.privateDirectory,
                  "The private directory, which holds the custom dictionary custom.db")
      ->capture_default_str();
}

ToolDictionaries::ToolDictionaries(const CheckerLocation& location)
    : location_(location),
      tables_(location.privateDirectory,
              [this](const host::Failure& f) {
                if (failure_.empty()) failure_ = host::describe(f);
              }),
      dictionaries_(tables_, host::hostPathOf(std::filesystem::path(location.checker) / "")) {}

bool ToolDictionaries::open(std::string& error) {
  if (dictionaries_.open(dictionary::MissingCustom::TakeAsEmpty)) return true;
  error = "cannot open the dictionaries of " + location_.checker +
          " and the custom dictionary in " + location_.privateDirectory + ": " + failure_;
  return false;
}

}  // namespace lexivet::cli
