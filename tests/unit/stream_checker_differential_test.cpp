// The stream checker against the slow reference of stream_check_reference.h: generated texts
// full of the rule's special cases and the prose of tests/prose, each cut into chunks at every
// kind of boundary, must give the same lookups, words, places and faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "stream_check_reference.h"

namespace lexivet::testing {
namespace {

// Listed or not by a hash of the word, so that both verdicts come often and repeat exactly.
bool listedByHash(const host::Text& word) {
  return std::hash<host::Text>{}(word) % 3 != 0;
}

// Pieces that texts are made of, each a case of the rule, of UTF-8 or of places: letters of
// one to four bytes, apostrophes of each kind, delimiters, line ends of each kind, ASCII control
// characters, a byte-order mark, a soft hyphen, combining marks (which make words equal in NFC),
// a joiner and a zero-width space, separators from 128 up, a NUL.
const std::vector<std::string> kPieces = {
    "a",
    "b",
    "e",
    "Z",
    "_",
    "~",
    "\\",
    "q",
    " ",
    " ",
    ",",
    ".",
    "-",
    "7",
    "'",
    "'",
    "\n",
    "\r",
    "\r\n",
    "\t",
    "\v",
    "\f",
    std::string(1, '\0'),
    "\x7F",
    "\x1B",
    "\xC3\xA9",                  // é
    "e\xCC\x81",                 // e and a combining acute
    "\xCC\x81",                  // a combining acute alone
    "\xE2\x80\x99",              // right single quotation mark
    "\xCA\xBC",                  // modifier letter apostrophe
    "\xEF\xBB\xBF",              // byte-order mark
    "\xC2\xAD",                  // soft hyphen
    "\xE2\x80\x8D",              // zero-width joiner
    "\xE2\x80\x8B",              // zero-width space
    "\xC2\xA0",                  // no-break space
    "\xE2\x80\xA8",              // line separator
    "\xE2\x80\xA6",              // ellipsis
    "\xCE\xA9",                  // Ω
    "\xE2\x84\xA6",              // the ohm sign, Ω in NFC
    "\xE4\xB8\xAD",              // 中
    "\xF0\x9F\x98\x80",          // an emoji
    "\xF0\x90\x90\x80",          // a Deseret letter, four bytes
    "\xEA\xB0\x80",              // a Hangul syllable
    "\xE1\x84\x80\xE1\x85\xA1",  // the same as two jamo
    "don't",
    "the",
    "THE",
    "caf\xC3\xA9",
    "cafe\xCC\x81",
};

// A text of `pieces` pieces; now and then a run of letters around the longest word kept, or an
// ill-formed byte when `faults`.
std::string generatedText(std::mt19937& random, std::size_t pieces, bool faults) {
  std::string text;
  for (std::size_t i = 0; i < pieces; ++i) {
    const auto roll = random() % 1000;
    if (roll < 4) {
      // A long word: one to four bytes a letter, so that the cut falls inside characters too.
      const std::size_t letters = dictionary::kLongestWordKept - 3 + random() % 7;
      const std::string letter = random() % 2 ? "x" : "\xC3\xA9";
      for (std::size_t n = 0; n < letters; ++n) text += n % 97 == 5 ? "\xE4\xB8\xAD" : letter;
    } else if (roll < 6 && faults) {
      const std::string faultsAre[] = {
          "\xFF",        "\x80", "\xC3", "\xE2\x82", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80",
          "\xF0\x9F\x98"};
      text += faultsAre[random() % std::size(faultsAre)];
    } else {
      text += kPieces[random() % kPieces.size()];
    }
  }
  return text;
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(from, at);
    out.append(text, at, next == std::string::npos ? std::string::npos : next - at);
    if (next == std::string::npos) return out;
    out += to;
    at = next + from.size();
  }
}

// Ways to cut a stream into chunks.
using Cut = std::function<std::vector<std::size_t>(const std::string&)>;
const Cut kWhole = [](const std::string&) { return std::vector<std::size_t>{}; };
Cut evenly(std::size_t size) {
  return [size](const std::string& s) { return std::vector<std::size_t>(s.size() / size, size); };
}
Cut randomly(unsigned seed, std::size_t most) {
  return [seed, most](const std::string& s) {
    std::mt19937 random(seed);
    std::vector<std::size_t> sizes;
    for (std::size_t at = 0; at < s.size(); at += sizes.back()) {
      sizes.push_back(random() % 8 == 0 ? 0 : 1 + random() % most);  // an empty chunk too
    }
    return sizes;
  };
}
Cut atByte(std::size_t at) {
  return [at](const std::string&) { return std::vector<std::size_t>{at}; };
}

// Each cut of the streams against the reference, in both modes; the reference is worked out once.
void expectSame(const std::vector<std::string>& streams, const std::vector<Cut>& cuts,
                const std::string& what) {
  for (const bool everyOccurrence : {false, true}) {
    const StreamCheckTrace expected = referenceStreamCheck(streams, listedByHash, everyOccurrence);
    for (std::size_t c = 0; c < cuts.size(); ++c) {
      const StreamCheckTrace got = streamCheck(streams, listedByHash, everyOccurrence, cuts[c]);
      if (got == expected) continue;
      std::size_t i = 0;
      while (i < got.events.size() && i < expected.events.size() &&
             got.events[i] == expected.events[i]) {
        ++i;
      }
      ADD_FAILURE() << what << ", cut " << c << (everyOccurrence ? ", every occurrence" : ", words")
                    << ": first difference at event " << i << ": got "
                    << (i < got.events.size() ? got.events[i] : "(none)") << ", expected "
                    << (i < expected.events.size() ? expected.events[i] : "(none)") << "; unlisted "
                    << got.unlistedCount << " of " << expected.unlistedCount;
      return;
    }
  }
}

// Cut 0 gives a byte a chunk, cut n one cut at byte n - 1.
std::vector<Cut> everyCut(const std::string& text) {
  std::vector<Cut> cuts{evenly(1)};
  for (std::size_t at = 0; at <= text.size(); ++at) cuts.push_back(atByte(at));
  return cuts;
}

TEST(StreamCheckerAgainstReference, SmallGeneratedTextsCutAtEveryByte) {
  std::mt19937 random(7);
  for (int n = 0; n < 200; ++n) {
    std::string text = generatedText(random, 1 + random() % 40, n % 3 == 0);
    if (n % 5 == 0) text += "\xF0\x9F\x98";  // a stream that stops inside a character
    expectSame({text}, everyCut(text), "text " + std::to_string(n));
    if (HasFailure()) return;
  }
}

TEST(StreamCheckerAgainstReference, TheStartAndEndOfAStreamCutAtEveryByte) {
  const std::string texts[] = {
      "\xEF\xBB\xBF\xEF\xBB\xBFword \xEF\xBB\xBF",  // byte-order marks before the text, and one in
                                                    // it
      "\xEF\xBB\xBF\r\nx",
      "caf\xC3\xA9 na\xC3\xAFve\r\n\xC3\xA9\xE2\x82",  // stops inside a character
      "\r\r\n\n\r",
      "x\r",
  };
  for (const std::string& text : texts) expectSame({text, text}, everyCut(text), text);
}

TEST(StreamCheckerAgainstReference, LongGeneratedTextsInRandomChunks) {
  std::mt19937 random(11);
  for (int n = 0; n < 60; ++n) {
    const bool faults = n % 4 == 0;
    // Several streams through one checker: words seen in one are not looked up again.
    std::vector<std::string> streams;
    for (std::size_t s = 0, count = 1 + random() % 3; s < count; ++s) {
      streams.push_back(generatedText(random, 200 + random() % 6000, faults));
    }
    const auto seed = static_cast<unsigned>(n);
    expectSame(streams, {kWhole, randomly(seed, 7), randomly(seed + 1, 3000), evenly(4096)},
               "generated streams " + std::to_string(n));
    if (HasFailure()) return;
  }
}

TEST(StreamCheckerAgainstReference, ProseWithEveryKindOfLineEndAndChunk) {
  for (const std::string name : {"pride_and_prejudice.txt", "de_marktplatz.txt", "fr_marche.txt"}) {
    const std::string text = contents(std::filesystem::path(LEXIVET_PROSE_DIR) / name);
    ASSERT_FALSE(text.empty()) << name;
    const std::string variants[] = {
        text,
        replaced(text, "\n", "\r\n"),
        replaced(text, "\n", "\r"),
        "\xEF\xBB\xBF" + text,
        replaced(text, "'", "\xE2\x80\x99"),
        // Accents as combining marks, which NFC puts back together.
        replaced(replaced(text, "\xC3\xA9", "e\xCC\x81"), "\xC3\xA8", "e\xCC\x80"),
    };
    for (std::size_t v = 0; v < std::size(variants); ++v) {
      expectSame({variants[v], text},
                 {kWhole, evenly(1 << 16), evenly(1), randomly(static_cast<unsigned>(v), 50)},
                 name + " variant " + std::to_string(v));
      if (HasFailure()) return;
    }
  }
}

// Every Debian system has them: a quarter of a megabyte of real English, as one stream each and
// all of them through one checker.
TEST(StreamCheckerAgainstReference, TheLicenceTextsOfTheSystem) {
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/share/common-licenses")) {
    if (entry.is_regular_file()) texts.push_back(contents(entry.path()));
  }
  if (texts.empty()) GTEST_SKIP() << "no /usr/share/common-licenses";
  expectSame(texts, {evenly(1 << 16), randomly(3, 200)}, "the licence texts");
}

}  // namespace
}  // namespace lexivet::testing
