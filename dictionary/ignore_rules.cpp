#include "dictionary/ignore_rules.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace lexivet::dictionary {

namespace {

bool isDigit(char32_t c) {
  return u_isdigit(static_cast<UChar32>(c)) != 0;
}

bool isAsciiLetter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool inCapitals(host::TextView word) {
  bool capital = false;
  for (char32_t c : word) {
    const auto u = static_cast<UChar32>(c);
    if (u_isULowercase(u) || u_istitle(u)) return false;
    capital = capital || u_isUUppercase(u);
  }
  return capital;
}

// Where a stretch of text around the word starts and ends.
struct Stretch {
  std::size_t start = 0;
  std::size_t end = 0;
  bool operator==(const Stretch&) const = default;
};

template <typename Belongs>
Stretch stretchAround(host::TextView text, WordSpan word, Belongs&& belongs) {
  Stretch s{word.start, word.start + word.length};
  while (s.start > 0 && belongs(text[s.start - 1])) --s.start;
  while (s.end < text.size() && belongs(text[s.end])) ++s.end;
  return s;
}

// The letters and digits the word runs into on either side.
Stretch joinedRun(host::TextView text, WordSpan word) {
  return stretchAround(text, word,
                       [](char32_t c) { return isDigit(c) || classOf(c) == CharClass::Word; });
}

// The stretch of text between white space that holds the word.
Stretch chunkAround(host::TextView text, WordSpan word) {
  return stretchAround(text, word, [](char32_t c) { return !isSpace(c); });
}

host::TextView of(host::TextView text, Stretch s) {
  return text.substr(s.start, s.end - s.start);
}

bool holdsDigit(host::TextView run) {
  return std::any_of(run.begin(), run.end(), isDigit);
}

bool startsWith(host::TextView text, std::u32string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    char32_t c = text[i];
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    if (c != start[i]) return false;
  }
  return true;
}

// scheme://..., with a scheme of ASCII letters, digits, + - . after a letter.
bool hasScheme(host::TextView chunk) {
  const std::size_t colon = chunk.find(U"://");
  if (colon == host::TextView::npos || colon == 0 || !isAsciiLetter(chunk[0])) return false;
  return std::all_of(
      chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(colon), [](char32_t c) {
        return isAsciiLetter(c) || (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'.';
      });
}

// local@domain.tld: one @, something before it, a dot inside what follows.
bool isMailAddress(host::TextView chunk) {
  const std::size_t at = chunk.find(U'@');
  if (at == host::TextView::npos || at == 0 || chunk.find(U'@', at + 1) != host::TextView::npos) {
    return false;
  }
  const host::TextView domain = chunk.substr(at + 1);
  const std::size_t dot = domain.find(U'.');
  return dot != host::TextView::npos && dot > 0 && dot + 1 < domain.size();
}

bool isFilePath(host::TextView chunk) {
  static constexpr std::array<std::u32string_view, 5> kStarts = {U"/", U"~/", U"./", U"../",
                                                                 U"\\\\"};
  const bool rooted = std::any_of(kStarts.begin(), kStarts.end(), [&](std::u32string_view s) {
    return startsWith(chunk, s) && chunk.size() > s.size();
  });
  const bool drive = chunk.size() > 3 && isAsciiLetter(chunk[0]) && chunk[1] == U':' &&
                     (chunk[2] == U'\\' || chunk[2] == U'/');
  return rooted || drive;
}

// The punctuation that may stand around an address in a sentence without being part of it.
bool surrounds(char32_t c) {
  return std::u32string_view(U"([{<\"'«»“”‘’>}]).,;:!?").find(c) != std::u32string_view::npos;
}

bool isAddress(host::TextView chunk) {
  while (!chunk.empty() && surrounds(chunk.front())) chunk.remove_prefix(1);
  while (!chunk.empty() && surrounds(chunk.back())) chunk.remove_suffix(1);
  if (chunk.empty()) return false;
  return hasScheme(chunk) || startsWith(chunk, U"www.") || startsWith(chunk, U"mailto:") ||
         isMailAddress(chunk) || isFilePath(chunk);
}

// A verdict on a stretch of text, kept for the next word of the same stretch: a long run of
// short words is looked at once, not once a word.
class StretchVerdict {
 public:
  template <typename Judge>
  bool of(Stretch s, Judge&& judge) {
    if (!known_ || s != stretch_) {
      stretch_ = s;
      verdict_ = judge();
      known_ = true;
    }
    return verdict_;
  }

 private:
  bool known_ = false;
  Stretch stretch_;
  bool verdict_ = false;
};

// The rules over the words of one text, each stretch judged once.
class Judge {
 public:
  Judge(const IgnoreRules& rules, host::TextView text) : rules_(rules), text_(text) {}
  bool ignores(WordSpan word) {
    if (rules_.uppercase && inCapitals(text_.substr(word.start, word.length))) return true;
    if (rules_.numbers) {
      const Stretch run = joinedRun(text_, word);
      if (digits_.of(run, [&] { return holdsDigit(of(text_, run)); })) return true;
    }
    if (!rules_.addresses) return false;
    const Stretch chunk = chunkAround(text_, word);
    return address_.of(chunk, [&] { return isAddress(of(text_, chunk)); });
  }

 private:
  const IgnoreRules& rules_;
  host::TextView text_;
  StretchVerdict digits_;
  StretchVerdict address_;
};

}  // namespace

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v' ||
         (c >= 0x80 && u_isUWhiteSpace(static_cast<UChar32>(c)));
}

bool ignores(const IgnoreRules& rules, host::TextView text, WordSpan word) {
  return Judge(rules, text).ignores(word);
}

host::Text withoutIgnoredWords(const IgnoreRules& rules, host::TextView text) {
  host::Text out(text);
  if (!rules.any()) return out;
  Judge judge(rules, text);
  for (const WordSpan& word : cutWords(text)) {
    if (!judge.ignores(word)) continue;
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(word.start), word.length, U' ');
  }
  return out;
}

}  // namespace lexivet::dictionary
