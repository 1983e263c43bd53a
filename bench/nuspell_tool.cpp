// lexivet-nuspell: nuspell's library as a command line tool, since nuspell's own has no list
// mode (it suggests for every word it cannot find):
//   lexivet-nuspell DICT.aff list FILE      prints each word of FILE that is not listed, at
//                                           every occurrence, as hunspell -l does
//   lexivet-nuspell DICT.aff suggest WORD…  prints each word's suggestions, one line a word
// Words are runs of letters with apostrophes inside them, the same cut for every occurrence.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <nuspell/dictionary.hxx>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Calls `onWord` with each word of the UTF-8 `text`.
template <typename OnWord>
void forEachWord(std::string_view text, OnWord onWord) {
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t start = -1;
  int32_t lastLetterEnd = -1;
  for (int32_t i = 0; i < length;) {
    const int32_t at = i;
    UChar32 c = 0;
    U8_NEXT(data, i, length, c);
    if (c >= 0 && u_isalpha(c)) {
      if (start < 0) start = at;
      lastLetterEnd = i;
    } else if (start >= 0 && (c == '\'' || c == 0x2019) && lastLetterEnd == at) {
      continue;  // an apostrophe inside a word, if a letter follows
    } else if (start >= 0) {
      onWord(text.substr(std::size_t(start), std::size_t(lastLetterEnd - start)));
      start = -1;
    }
  }
  if (start >= 0) onWord(text.substr(std::size_t(start), std::size_t(lastLetterEnd - start)));
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || (args[1] != "list" && args[1] != "suggest")) {
    std::cerr << "usage: lexivet-nuspell DICT.aff list FILE | suggest WORD...\n";
    return 2;
  }
  nuspell::Dictionary dictionary;
  try {
    dictionary.load_aff_dic(args[0]);
  } catch (const std::exception& e) {
    std::cerr << "lexivet-nuspell: " << e.what() << "\n";
    return 2;
  }
  std::ios::sync_with_stdio(false);
  if (args[1] == "suggest") {
    std::vector<std::string> suggestions;
    for (std::size_t i = 2; i < args.size(); ++i) {
      dictionary.suggest(args[i], suggestions);
      std::cout << args[i] << ":";
      for (const std::string& s : suggestions) std::cout << " " << s;
      std::cout << "\n";
    }
    return 0;
  }
  std::ifstream in(args[2], std::ios::binary);
  if (!in) {
    std::cerr << "lexivet-nuspell: cannot read " << args[2] << "\n";
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  forEachWord(text, [&](std::string_view word) {
    if (!dictionary.spell(word)) std::cout << word << "\n";
  });
  return 0;
}
