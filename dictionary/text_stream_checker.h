// Checks text as it streams in, of any size: cuts it into the word list builder's tokens, looks
// each distinct token up once, and hands on the unlisted ones in the order of their first
// occurrence.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "host/text.h"

namespace lexivet::dictionary {

class TextStreamChecker {
 public:
  using IsListed = std::function<bool(const host::Text&)>;
  using OnUnlisted = std::function<void(const host::Text&)>;

  TextStreamChecker(IsListed isListed, OnUnlisted onUnlisted);

  // Starts the next stream (file): a token never runs on from one stream into the next, while
  // a word already seen in an earlier stream is not looked up or handed on again.
  void beginStream();
  // The next bytes of the stream, cut anywhere. False at the first ill-formed UTF-8, with
  // `where()` telling its line and column; the rest of that stream is then not to be fed.
  [[nodiscard]] bool feed(std::string_view bytes);
  // The stream's end: its last token ends; false when it stops inside a character.
  [[nodiscard]] bool endStream();

  [[nodiscard]] host::Utf8Error where() const { return where_; }
  [[nodiscard]] std::size_t unlistedCount() const { return unlisted_; }

 private:
  bool decode(std::string_view bytes);
  void endToken();

  IsListed isListed_;
  OnUnlisted onUnlisted_;
  std::unordered_set<host::Text> seen_;
  host::Text token_;
  std::string held_;  // the start of a character that the last chunk cut off
  std::string joined_;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
  host::Utf8Error where_;
  std::size_t unlisted_ = 0;
};

}  // namespace lexivet::dictionary
