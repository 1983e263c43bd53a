/*
 * Makes validators for command-line options. Each wraps a lambda that returns an empty string to
 * accept a value and otherwise the words of the complaint, which is how CLI11 tells the two apart.
 * The value itself is left unchanged.
 */
#include "app/option_values.h"

#include <charconv>
#include <filesystem>

namespace lexivet::cli {

namespace {

// The sizes are compared first, since std::equal without an end for b would read past a shorter
// one. The casts matter because std::tolower is undefined for negative char values.
bool sameLetters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

CLI::Validator wholeNumber(long least, long most) {
  return CLI::Validator(
      [least, most](const std::string& value) -> std::string {
        long number = 0;
        const char* end = value.data() + value.size();
        // from_chars takes no leading space or plus sign and reports overflow as an error. With 1
        // to 100, "7" passes, "7x" stops before the end and "101" fails the range.
        const auto [stop, error] = std::from_chars(value.data(), end, number);
        if (!value.empty() && error == std::errc{} && stop == end && number >= least &&
            number <= most) {
          return {};
        }
        return value + " is not a whole number from " + std::to_string(least) + " to " +
               std::to_string(most);
      },
      "");
}

CLI::Validator existingFile() {
  return CLI::Validator(
      [](const std::string& value) -> std::string {
        std::error_code ec;
        // Links are followed, so one that leads nowhere counts as missing. The error code keeps a
        // failure from throwing.
        const auto status = std::filesystem::status(value, ec);
        if (!std::filesystem::exists(status)) return value + ": no such file";
        if (std::filesystem::is_directory(status)) return value + ": a directory, not a file";
        return {};
      },
      "");
}

CLI::Validator existingDirectory() {
  return CLI::Validator(
      [](const std::string& value) -> std::string {
        std::error_code ec;
        const auto status = std::filesystem::status(value, ec);
        if (!std::filesystem::exists(status)) return value + ": no such directory";
        if (!std::filesystem::is_directory(status)) return value + ": not a directory";
        return {};
      },
      "");
}

CLI::Validator oneOf(std::vector<std::string> names) {
  return CLI::Validator(
      [names](const std::string& value) -> std::string {
        for (const std::string& name : names) {
          if (sameLetters(value, name)) return {};
        }
        return value + " is none of " + listedInWords(names);
      },
      "");
}

std::string listedInWords(const std::vector<std::string>& names) {
  std::string listed;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Three names add "a", ", b" and " and c"; two give "a and b", and one stands alone.
    listed += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  }
  return listed;
}

}  // namespace lexivet::cli
