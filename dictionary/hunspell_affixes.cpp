#include "dictionary/hunspell_affixes.h"

#include <algorithm>
#include <initializer_list>

namespace lexivet::dictionary {

namespace {

bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
}

std::vector<host::Text> fieldsOf(std::u32string_view line) {
  std::vector<host::Text> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isSpace(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !isSpace(line[at])) ++at;
    if (at > start) fields.emplace_back(line.substr(start, at - start));
  }
  return fields;
}

template <typename OnLine>
void forEachLine(std::string_view utf8, OnLine&& onLine) {
  const host::Text text = host::text(utf8);
  std::size_t at = 0;
  // A byte-order mark before the first line is no part of it.
  if (!text.empty() && text.front() == U'\uFEFF') at = 1;
  while (at <= text.size()) {
    std::size_t end = text.find(U'\n', at);
    if (end == host::Text::npos) end = text.size();
    std::u32string_view line(text.data() + at, end - at);
    if (!line.empty() && line.back() == U'\r') line.remove_suffix(1);
    onLine(line);
    at = end + 1;
  }
}

bool allDigits(std::u32string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// A .dic line's word and flags as written; false for a comment (a line that starts with a blank)
// or an empty line.
bool readEntry(std::u32string_view line, host::Text& word, std::u32string_view& flags) {
  if (line.empty() || isSpace(line.front())) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    if (c == U'\\' && i + 1 < line.size() && line[i + 1] == U'/') {
      word.push_back(U'/');
      ++i;
    } else if (c == U'/' && i > 0) {
      std::size_t end = i + 1;
      while (end < line.size() && !isSpace(line[end])) ++end;
      flags = line.substr(i + 1, end - i - 1);
      break;
    } else if (isSpace(c)) {
      break;
    } else {
      word.push_back(c);
    }
  }
  return !word.empty();
}

std::vector<ConditionStep> parseCondition(std::u32string_view written) {
  std::vector<ConditionStep> steps;
  if (written == U".") return steps;
  for (std::size_t i = 0; i < written.size(); ++i) {
    ConditionStep step;
    if (written[i] == U'.') {
      step.any = true;
    } else if (written[i] == U'[') {
      ++i;
      if (i < written.size() && written[i] == U'^') {
        step.negated = true;
        ++i;
      }
      while (i < written.size() && written[i] != U']') step.characters.push_back(written[i++]);
    } else {
      step.characters.push_back(written[i]);
    }
    steps.push_back(std::move(step));
  }
  return steps;
}

bool stepMatches(const ConditionStep& step, char32_t c) {
  if (step.any) return true;
  const bool in = step.characters.find(c) != host::Text::npos;
  return in != step.negated;
}

bool hasFlag(const std::vector<AffixFlag>& flags, AffixFlag flag) {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

// The form that `rule` makes of `word`, when its strip and condition fit the word's end (a
// suffix) or beginning (a prefix).
bool applyRule(const AffixRule& rule, const host::Text& word, bool prefix, host::Text& out) {
  const std::size_t n = rule.condition.size();
  if (word.size() < n || word.size() < rule.strip.size()) return false;
  if (prefix) {
    if (!word.starts_with(rule.strip)) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if (!stepMatches(rule.condition[i], word[i])) return false;
    }
    out.assign(rule.append);
    out.append(word, rule.strip.size());
  } else {
    if (!word.ends_with(rule.strip)) return false;
    const std::size_t from = word.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
      if (!stepMatches(rule.condition[i], word[from + i])) return false;
    }
    out.assign(word, 0, word.size() - rule.strip.size());
    out.append(rule.append);
  }
  return !out.empty();
}

}  // namespace

std::vector<AffixFlag> HunspellAffixes::parseFlags(std::u32string_view written) const {
  std::vector<AffixFlag> flags;
  switch (flagType_) {
    case FlagType::Character:
      for (char32_t c : written) flags.push_back(c);
      break;
    case FlagType::Long:
      for (std::size_t i = 0; i + 1 < written.size(); i += 2) {
        flags.push_back((static_cast<AffixFlag>(written[i]) << 16) | (written[i + 1] & 0xFFFF));
      }
      break;
    case FlagType::Number: {
      AffixFlag value = 0;
      bool inNumber = false;
      for (char32_t c : written) {
        if (c >= U'0' && c <= U'9') {
          value = value * 10 + (c - U'0');
          inNumber = true;
        } else if (inNumber) {
          flags.push_back(value);
          value = 0;
          inNumber = false;
        }
      }
      if (inNumber) flags.push_back(value);
      break;
    }
  }
  std::sort(flags.begin(), flags.end());
  return flags;
}

std::vector<AffixFlag> HunspellAffixes::flagsOrAlias(std::u32string_view written) const {
  if (!aliases_.empty() && allDigits(written)) {
    std::size_t index = 0;
    for (char32_t c : written) index = index * 10 + (c - U'0');
    if (index >= 1 && index <= aliases_.size()) return aliases_[index - 1];
    return {};
  }
  return parseFlags(written);
}

void HunspellAffixes::readRule(const std::vector<host::Text>& fields, bool prefix) {
  const AffixFlag flag = parseFlags(fields[1]).empty() ? 0 : parseFlags(fields[1]).front();
  auto& rules = prefix ? prefixes_ : suffixes_;
  AffixRule rule;
  rule.flag = flag;
  rule.crossProduct = crosses_[std::uint64_t{flag} * 2 + (prefix ? 1 : 0)];
  rule.strip = fields[2] == U"0" ? host::Text{} : fields[2];
  host::Text append = fields[3];
  if (const std::size_t slash = append.find(U'/'); slash != host::Text::npos) {
    rule.continuation = flagsOrAlias(std::u32string_view(append).substr(slash + 1));
    append.resize(slash);
  }
  rule.append = append == U"0" ? host::Text{} : append;
  rule.condition = parseCondition(fields.size() > 4 ? std::u32string_view(fields[4]) : U".");
  rules[flag].push_back(std::move(rule));
}

void HunspellAffixes::readAffixFile(std::string_view utf8) {
  bool aliasCountRead = false;
  // The lines a rule's header announced, still to come, by prefix or suffix and flag.
  std::unordered_map<std::uint64_t, int> pending;
  forEachLine(utf8, [&](std::u32string_view line) {
    if (line.empty() || line.front() == U'#') return;
    const std::vector<host::Text> fields = fieldsOf(line);
    if (fields.empty()) return;
    const host::Text& key = fields[0];
    if (key == U"FLAG" && fields.size() > 1) {
      if (fields[1] == U"long") flagType_ = FlagType::Long;
      if (fields[1] == U"num") flagType_ = FlagType::Number;
      return;
    }
    if (key == U"AF" && fields.size() > 1) {
      if (!aliasCountRead && allDigits(fields[1])) {
        aliasCountRead = true;
        return;
      }
      aliases_.push_back(parseFlags(fields[1]));
      return;
    }
    if ((key == U"NEEDAFFIX" || key == U"PSEUDOROOT" || key == U"ONLYINCOMPOUND" ||
         key == U"FORBIDDENWORD" || key == U"CIRCUMFIX" || key == U"KEEPCASE" ||
         key == U"SUBSTANDARD" || key == U"WARN" || key == U"FORCEUCASE" ||
         key == U"COMPOUNDROOT") &&
        fields.size() > 1) {
      for (AffixFlag f : parseFlags(fields[1])) restricting_.push_back(f);
      if (key == U"FORBIDDENWORD") forbidding_ = parseFlags(fields[1]);
      if (key == U"FORBIDDENWORD" || key == U"ONLYINCOMPOUND" || key == U"COMPOUNDROOT") {
        for (AffixFlag f : parseFlags(fields[1])) standing_.push_back(f);
      }
      return;
    }
    if (key == U"CHECKCOMPOUNDREP") {
      comparesCompounds_ = true;
      return;
    }
    if (key == U"IGNORE" || key == U"ICONV" || key == U"CHECKSHARPS") {
      readsOtherwise_ = true;
      if (key != U"CHECKSHARPS") readsOtherwiseThanSharps_ = true;
      return;
    }
    // Turkish, Azerbaijani and Crimean Tatar write the capital of i as İ and the small ı of I.
    if (key == U"LANG" && fields.size() > 1 &&
        (fields[1].starts_with(U"tr") || fields[1].starts_with(U"az") ||
         fields[1].starts_with(U"crh"))) {
      readsOtherwise_ = true;
      readsOtherwiseThanSharps_ = true;
      return;
    }
    if (key == U"TRY" && fields.size() > 1) {
      try_ = fields[1];
      return;
    }
    if (key == U"COMPOUNDFLAG" || key == U"COMPOUNDBEGIN" || key == U"COMPOUNDFIRST" ||
        key == U"COMPOUNDMIDDLE" || key == U"COMPOUNDEND" || key == U"COMPOUNDLAST") {
      compounds_ = true;
      if (fields.size() > 1) {
        for (AffixFlag f : parseFlags(fields[1])) joining_.push_back(f);
      }
      return;
    }
    if (key == U"COMPOUNDRULE" && fields.size() > 1 && !allDigits(fields[1])) {
      // A pattern of flags: one a character, or each in parentheses for long and numbers.
      const host::Text& pattern = fields[1];
      if (flagType_ == FlagType::Character) {
        for (char32_t c : pattern) {
          if (c != U'*' && c != U'?' && c != U'(' && c != U')') ruleFlags_.push_back(c);
        }
      } else {
        for (std::size_t open = pattern.find(U'('); open != host::Text::npos;
             open = pattern.find(U'(', open + 1)) {
          const std::size_t close = pattern.find(U')', open);
          if (close == host::Text::npos) break;
          for (AffixFlag f :
               parseFlags(std::u32string_view(pattern).substr(open + 1, close - open - 1))) {
            ruleFlags_.push_back(f);
          }
        }
      }
      return;
    }
    const bool prefix = key == U"PFX";
    if ((!prefix && key != U"SFX") || fields.size() < 4) return;
    const std::vector<AffixFlag> flag = parseFlags(fields[1]);
    if (flag.empty()) return;
    const std::uint64_t which = std::uint64_t{flag.front()} * 2 + (prefix ? 1 : 0);
    auto waiting = pending.find(which);
    if (waiting == pending.end() || waiting->second <= 0) {
      // The header: whether its rules cross with the other kind, and how many lines follow.
      crosses_[which] = fields[2] == U"Y";
      int count = 0;
      for (char32_t c : fields[3]) {
        if (c >= U'0' && c <= U'9') count = count * 10 + static_cast<int>(c - U'0');
      }
      pending[which] = count;
      return;
    }
    --waiting->second;
    readRule(fields, prefix);
  });
}

void HunspellAffixes::readDictionaryFile(std::string_view utf8) {
  bool first = true;
  forEachLine(utf8, [&](std::u32string_view line) {
    if (first) {
      first = false;
      if (allDigits(host::Text(line.substr(0, line.find_first_of(U" \t"))))) return;
    }
    host::Text word;
    std::u32string_view flags;
    if (!readEntry(line, word, flags)) return;
    if (!joinsByRule_ && !ruleFlags_.empty() && !flags.empty() &&
        std::any_of(word.begin(), word.end(), [](char32_t c) { return c > U'9' || c < U'0'; })) {
      for (AffixFlag f : flagsOrAlias(flags)) joinsByRule_ = joinsByRule_ || hasFlag(ruleFlags_, f);
    }
    stems_.push_back(
        {std::move(word), flags.empty() ? std::vector<AffixFlag>{} : flagsOrAlias(flags)});
  });
}

const std::vector<const AffixRule*>& HunspellAffixes::rulesFor(AffixFlag flag, char32_t edge,
                                                               bool prefix) const {
  auto& index = prefix ? prefixIndex_ : suffixIndex_;
  const std::uint64_t key = (std::uint64_t{flag} << 21) | edge;
  const auto known = index.find(key);
  if (known != index.end()) return known->second;
  std::vector<const AffixRule*>& fitting = index[key];
  const auto& rules = prefix ? prefixes_ : suffixes_;
  const auto all = rules.find(flag);
  if (all == rules.end()) return fitting;
  // A rule fits a word whose edge character its strip and its condition allow there.
  for (const AffixRule& rule : all->second) {
    if (!rule.strip.empty() && (prefix ? rule.strip.front() : rule.strip.back()) != edge) continue;
    if (!rule.condition.empty() &&
        !stepMatches(prefix ? rule.condition.front() : rule.condition.back(), edge)) {
      continue;
    }
    fitting.push_back(&rule);
  }
  return fitting;
}

void HunspellAffixes::applySuffixes(
    const host::Text& word, const std::vector<AffixFlag>& flags,
    const std::function<void(const host::Text&, const AffixRule&)>& onForm) const {
  if (word.empty()) return;
  host::Text form;
  for (AffixFlag flag : flags) {
    for (const AffixRule* rule : rulesFor(flag, word.back(), false)) {
      if (applyRule(*rule, word, false, form)) onForm(form, *rule);
    }
  }
}

void HunspellAffixes::applyPrefixes(
    const host::Text& word, const std::vector<AffixFlag>& flags,
    const std::function<void(const host::Text&, const AffixRule&)>& onForm) const {
  if (word.empty()) return;
  host::Text form;
  for (AffixFlag flag : flags) {
    for (const AffixRule* rule : rulesFor(flag, word.front(), true)) {
      if (applyRule(*rule, word, true, form)) onForm(form, *rule);
    }
  }
}

void HunspellAffixes::forEachForm(const OnForm& onForm, int mostAffixes) const {
  for (std::size_t stem = 0; stem < stems_.size(); ++stem) forEachFormOf(stem, onForm, mostAffixes);
}

void HunspellAffixes::forEachForbiddenStem(
    const std::function<void(const host::Text&)>& onStem) const {
  if (forbidding_.empty()) return;
  for (const Stem& stem : stems_) {
    if (std::any_of(stem.flags.begin(), stem.flags.end(),
                    [&](AffixFlag f) { return hasFlag(forbidding_, f); })) {
      onStem(stem.word);
    }
  }
}

std::string HunspellAffixes::compoundStemLines(std::string_view dicUtf8) const {
  // The affix flags whose forms go on with a joining flag, however many affixes deep: a part of
  // a compound has one of those on its stem or on an affix (COMPOUNDPERMITFLAG and
  // COMPOUNDFORBIDFLAG only say which affixes may stand inside one).
  std::vector<AffixFlag> joining = joining_;
  joining.insert(joining.end(), ruleFlags_.begin(), ruleFlags_.end());
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto* rules : {&prefixes_, &suffixes_}) {
      for (const auto& [flag, ofFlag] : *rules) {
        if (hasFlag(joining, flag)) continue;
        const bool joins = std::any_of(ofFlag.begin(), ofFlag.end(), [&](const AffixRule& rule) {
          return std::any_of(rule.continuation.begin(), rule.continuation.end(),
                             [&](AffixFlag f) { return hasFlag(joining, f); });
        });
        if (joins) {
          joining.push_back(flag);
          grew = true;
        }
      }
    }
  }
  std::string kept;
  std::size_t count = 0;
  std::size_t at = 0;
  bool first = true;
  while (at < dicUtf8.size()) {
    std::size_t end = dicUtf8.find('\n', at);
    if (end == std::string_view::npos) end = dicUtf8.size();
    const std::string_view line = dicUtf8.substr(at, end - at);
    at = end + 1;
    const host::Text text = host::text(line);
    std::u32string_view view(text);
    if (!view.empty() && view.front() == U'\uFEFF') view.remove_prefix(1);
    if (!view.empty() && view.back() == U'\r') view.remove_suffix(1);
    if (first) {
      first = false;
      if (allDigits(view.substr(0, view.find_first_of(U" \t")))) continue;
    }
    host::Text word;
    std::u32string_view flags;
    // What is no entry (a comment) stays, as the dictionary has it.
    bool keep = !readEntry(view, word, flags);
    // A stem with a hyphen or an apostrophe is no form the tables hold: the rules keep it for
    // the suggestions that join words with that mark.
    keep = keep || word.find_first_of(U"-'\u2019") != host::Text::npos;
    if (!keep && !flags.empty()) {
      for (AffixFlag f : flagsOrAlias(flags)) {
        keep = keep || hasFlag(joining, f) || hasFlag(standing_, f);
      }
    }
    if (!keep) continue;
    kept.append(line);
    kept += '\n';
    ++count;
  }
  return std::to_string(count) + "\n" + kept;
}

bool HunspellAffixes::restricts(const std::vector<AffixFlag>& flags) const {
  return std::any_of(flags.begin(), flags.end(),
                     [&](AffixFlag f) { return hasFlag(restricting_, f); });
}

void HunspellAffixes::forEachFormOf(std::size_t index, const OnForm& onForm,
                                    int mostAffixes) const {
  const Stem& stem = stems_[index];
  const bool plainStem = !restricts(stem.flags);
  onForm(stem.word, 0, plainStem);
  if (mostAffixes < 1) return;
  std::size_t twofold = 0;
  // A form of two affixes or more, plain when none of them restricts it.
  const auto second = [&](const host::Text& form, std::initializer_list<const AffixRule*> rules) {
    if (mostAffixes < 2 || twofold >= kMostTwofoldForms) return;
    ++twofold;
    const bool plain =
        plainStem && std::none_of(rules.begin(), rules.end(),
                                  [&](const AffixRule* r) { return restricts(r->continuation); });
    onForm(form, 2, plain);
  };
  // Suffixes, a second suffix where the first one's continuation allows it, and prefixes
  // crossed with them or allowed by the suffix.
  applySuffixes(stem.word, stem.flags, [&](const host::Text& suffixed, const AffixRule& suffix) {
    onForm(suffixed, 1, plainStem && !restricts(suffix.continuation));
    if (mostAffixes < 2 || twofold >= kMostTwofoldForms) return;
    applySuffixes(
        suffixed, suffix.continuation, [&](const host::Text& twice, const AffixRule& next) {
          second(twice, {&suffix, &next});
          // And a prefix before both suffixes: the stem's, crossed with them (un- before
          // foo-s-bar), or one that a suffix allows (un- before drink-able-s).
          std::vector<AffixFlag> before;
          if (suffix.crossProduct) before = stem.flags;
          for (const AffixRule* rule : {&suffix, &next}) {
            before.insert(before.end(), rule->continuation.begin(), rule->continuation.end());
          }
          applyPrefixes(twice, before, [&](const host::Text& three, const AffixRule& prefix) {
            if (prefix.crossProduct || hasFlag(suffix.continuation, prefix.flag) ||
                hasFlag(next.continuation, prefix.flag)) {
              second(three, {&suffix, &next, &prefix});
            }
          });
        });
    std::vector<AffixFlag> prefixFlags;
    if (suffix.crossProduct) prefixFlags = stem.flags;
    prefixFlags.insert(prefixFlags.end(), suffix.continuation.begin(), suffix.continuation.end());
    applyPrefixes(suffixed, prefixFlags, [&](const host::Text& both, const AffixRule& prefix) {
      if (prefix.crossProduct || hasFlag(suffix.continuation, prefix.flag)) {
        second(both, {&suffix, &prefix});
      }
    });
  });
  applyPrefixes(stem.word, stem.flags, [&](const host::Text& prefixed, const AffixRule& prefix) {
    onForm(prefixed, 1, plainStem && !restricts(prefix.continuation));
    if (mostAffixes < 2 || twofold >= kMostTwofoldForms) return;
    // A suffix that the prefix's continuation allows, and a second prefix.
    applySuffixes(stem.word, prefix.continuation,
                  [&](const host::Text& suffixed, const AffixRule& suffix) {
                    host::Text both;
                    if (applyRule(prefix, suffixed, true, both)) second(both, {&prefix, &suffix});
                  });
    applyPrefixes(prefixed, prefix.continuation,
                  [&](const host::Text& twice, const AffixRule& next) {
                    second(twice, {&prefix, &next});
                  });
  });
}

}  // namespace lexivet::dictionary
