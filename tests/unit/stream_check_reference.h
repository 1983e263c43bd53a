// What checking streams of text must give, worked out the slow, plain way: each whole stream
// decoded a character at a time, its places counted for every character, the characters fed to
// the word cutter, every token normalised and kept in a map. The stream checker must hand on
// the same words, places, lookups and faults however its streams are cut into chunks.
#pragma once

#include <unicode/utf8.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/text_stream_checker.h"
#include "dictionary/word_rules.h"
#include "host/text.h"

namespace lexivet::testing {

// Everything a run of the checker tells its caller, in order.
struct StreamCheckTrace {
  // "look up WORD", "unlisted WORD", "at LINE:COLUMN WORD" and "fault LINE:COLUMN", in UTF-8.
  std::vector<std::string> events;
  std::size_t unlistedCount = 0;
  bool operator==(const StreamCheckTrace&) const = default;
};

inline std::string placed(std::string_view what, std::size_t line, std::size_t column,
                          std::string_view word = {}) {
  std::string out(what);
  out += ' ' + std::to_string(line) + ':' + std::to_string(column);
  if (!word.empty()) out += ' ' + std::string(word);
  return out;
}

// The trace of checking `streams` in order with one checker, the slow way.
inline StreamCheckTrace referenceStreamCheck(const std::vector<std::string>& streams,
                                             const std::function<bool(const host::Text&)>& isListed,
                                             bool everyOccurrence) {
  StreamCheckTrace trace;
  std::map<host::Text, bool> unlistedByNfc;  // every word seen, and whether it is unlisted
  for (const std::string& stream : streams) {
    const auto* data = reinterpret_cast<const uint8_t*>(stream.data());
    const auto length = static_cast<int32_t>(stream.size());
    dictionary::WordCutter cutter;
    host::Text token;
    std::size_t tokenLine = 1;
    std::size_t tokenColumn = 1;
    std::size_t line = 1;
    std::size_t column = 1;
    std::size_t position = 0;
    bool afterCarriageReturn = false;
    const auto endToken = [&](dictionary::WordSpan word) {
      host::Text written = token.substr(0, word.length);
      token.clear();
      if (!dictionary::isWord(written)) return;
      const bool cut = written.size() > dictionary::kLongestWordKept;
      if (cut) {
        written.resize(dictionary::kLongestWordKept);
        written.push_back(U'\u2026');
      }
      const auto [it, first] = unlistedByNfc.try_emplace(host::nfc(written), false);
      if (first) {
        if (!cut) trace.events.push_back("look up " + host::toUtf8(written));
        it->second = cut || !isListed(written);
        if (it->second) {
          ++trace.unlistedCount;
          if (!everyOccurrence) trace.events.push_back("unlisted " + host::toUtf8(written));
        }
      }
      if (everyOccurrence && it->second) {
        trace.events.push_back(placed("at", tokenLine, tokenColumn, host::toUtf8(written)));
      }
    };
    bool faulty = false;
    for (int32_t i = 0; i < length;) {
      UChar32 c = 0;
      U8_NEXT(data, i, length, c);
      if (c < 0) {
        trace.events.push_back(placed("fault", line, column));
        faulty = true;
        break;
      }
      const auto ch = static_cast<char32_t>(c);
      if (ch == U'\uFEFF' && position == 0) continue;
      const std::size_t hereLine = line;
      const std::size_t hereColumn = column;
      if (ch == U'\n' && afterCarriageReturn) {
      } else if (ch == U'\n' || ch == U'\r') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
      afterCarriageReturn = ch == U'\r';
      cutter.feed(ch, position++, endToken);
      if (!cutter.inWord()) continue;
      if (token.empty()) {
        tokenLine = hereLine;
        tokenColumn = hereColumn;
      }
      token.push_back(ch);
    }
    if (!faulty) cutter.finish(endToken);
  }
  return trace;
}

// The trace of the stream checker itself, each stream fed in the chunks that `cut` gives: the
// sizes of its chunks, in order, the last one running to the stream's end.
inline StreamCheckTrace streamCheck(
    const std::vector<std::string>& streams, const std::function<bool(const host::Text&)>& isListed,
    bool everyOccurrence, const std::function<std::vector<std::size_t>(const std::string&)>& cut) {
  StreamCheckTrace trace;
  const auto lookUp = [&](const host::Text& word) {
    trace.events.push_back("look up " + host::toUtf8(word));
    return isListed(word);
  };
  dictionary::TextStreamChecker checker =
      everyOccurrence
          ? dictionary::TextStreamChecker(
                lookUp,
                [&](const host::Text& word, dictionary::WordPlace at) {
                  trace.events.push_back(placed("at", at.line, at.column, host::toUtf8(word)));
                })
          : dictionary::TextStreamChecker(lookUp, [&](const host::Text& word) {
              trace.events.push_back("unlisted " + host::toUtf8(word));
            });
  for (const std::string& stream : streams) {
    checker.beginStream();
    bool ok = true;
    std::size_t at = 0;
    for (const std::size_t size : cut(stream)) {
      const std::size_t take = std::min(size, stream.size() - at);
      ok = checker.feed(std::string_view(stream).substr(at, take));
      at += take;
      if (!ok) break;
    }
    if (ok && at < stream.size()) ok = checker.feed(std::string_view(stream).substr(at));
    if (ok) ok = checker.endStream();
    if (!ok) trace.events.push_back(placed("fault", checker.where().line, checker.where().column));
  }
  trace.unlistedCount = checker.unlistedCount();
  return trace;
}

}  // namespace lexivet::testing
