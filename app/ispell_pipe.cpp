/*
 * Holds an Ispell conversation one line at a time. Each line is decoded, and its first character
 * either selects a command or leaves the line to be cut into words, which the judge passes over,
 * accepts or has reported with suggestions. Decoding comes first because it also settles the
 * encoding of the answers to that line. The terse and TeX modes and the accepted words carry over
 * from line to line.
 */
#include "app/ispell_pipe.h"

#include "dictionary/custom_dictionary.h"
#include "dictionary/text_stream_checker.h"
#include "dictionary/word_rules.h"

namespace lexivet::cli {

host::Text PipeEncoding::decode(std::string_view line) {
  if (named_) return named_->decode(line);
  // Plain ASCII is well-formed UTF-8 and so counts as UTF-8. A lone byte E9 is not, and turns the
  // whole line into Latin-1, where it reads as U+00E9.
  latin1_ = !host::isWellFormedUtf8(line);
  if (!latin1_) return host::text(line);
  host::Text text(line.size(), U'\0');
  // Without the cast to unsigned char, a byte above 7F would be sign-extended where char is
  // signed, and E9 would become FFFFFFE9.
  for (std::size_t i = 0; i < line.size(); ++i) text[i] = static_cast<unsigned char>(line[i]);
  return text;
}

bool PipeEncoding::encode(host::TextView text, std::string& out) {
  if (named_) {
    auto bytes = named_->encode(text);
    if (!bytes) return false;
    out = *std::move(bytes);
    return true;
  }
  if (!latin1_) {
    host::toUtf8(text, out);
    return true;
  }
  out.clear();
  for (char32_t c : text) {
    // On this return out already holds the characters before the one that failed, so a caller must
    // not use it after false.
    if (c > 0xFF) return false;
    out.push_back(static_cast<char>(c));
  }
  return true;
}

bool PipeJudge::passesOver(host::TextView word) const {
  return tex_ && !word.empty() && word.front() == U'\\';
}

// Both sides go through lookupForm, so they have to change together. An accepted "Smith" also lets
// "SMITH" pass, by way of its capitalised form, but not "smith"; an accepted "smith" lets all
// three pass through the lower-case test.
bool PipeJudge::isListed(host::TextView word) {
  if (!accepted_.empty()) {
    const host::Text form = dictionary::lookupForm(word);
    if (accepted_.contains(form) || accepted_.contains(host::lower(form)) ||
        (host::isAllCapitals(form) && accepted_.contains(host::capitalised(form)))) {
      return true;
    }
  }
  return dictionaries_.isListed(word);
}

void PipeJudge::accept(host::TextView word) {
  accepted_.insert(dictionary::lookupForm(word));
}

IspellPipe::IspellPipe(host::TableEngine& tables, dictionary::Dictionaries& dictionaries,
                       PipeEncoding encoding, bool tex, std::ostream& out, std::ostream& err,
                       std::string command)
    : tables_(tables),
      dictionaries_(dictionaries),
      encoding_(std::move(encoding)),
      judge_(dictionaries),
      out_(out),
      err_(err),
      command_(std::move(command)) {
  judge_.setTex(tex);
}

std::string IspellPipe::banner(std::string_view version) {
  // The Ispell version that clients look for first, and then who really answers.
  return "@(#) International Ispell Version 3.1.20 (but really Lexivet " + std::string(version) +
         ")";
}

void IspellPipe::answer(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // What another program changed in the dictionaries since the last line counts from this one.
  tables_.beginAction();
  dictionaries_.openCustomWhenMade();
  const host::Text text = encoding_.decode(line);
  // rest is a view into text and is valid only while text lives. An empty line has no first
  // character to skip; it takes the default branch and is answered with just the empty line.
  const host::TextView rest = host::TextView(text).substr(text.empty() ? 0 : 1);
  switch (text.empty() ? U'\0' : text.front()) {
    case U'*':
      return add(rest, false);
    case U'&':
      return add(rest, true);
    case U'@':
      return judge_.accept(rest);
    case U'#':  // save: every word is stored as it is added
    case U'~':  // the text's formatter or character set: the words are cut the same way
      return;
    case U'!':
      terse_ = true;
      return;
    case U'%':
      terse_ = false;
      return;
    case U'+':
      judge_.setTex(true);
      return;
    case U'-':
      judge_.setTex(false);
      return;
    case U'$':
      // Aspell's $$ commands (a replacement to learn from, settings) change nothing here.
      if (rest.starts_with(U"$")) return;
      break;
    case U'^':
      // The offset of 1 counts the caret itself: in "^wrld" the word starts at 0 in rest and is
      // reported at 1.
      checkText(host::Text(rest), 1);
      out_ << '\n';
      return;
    default:
      break;
  }
  checkText(text, 0);
  out_ << '\n';
}

void IspellPipe::checkText(const host::Text& text, std::size_t offset) {
  for (const dictionary::WordSpan& span : dictionary::cutWords(text)) {
    const host::TextView word = host::TextView(text).substr(span.start, span.length);
    // Comes before the dictionary test so that a TeX command gets no answer at all, not even an
    // asterisk.
    if (judge_.passesOver(word)) continue;
    if (!judge_.isListed(word)) {
      reportUnlisted(host::Text(word), offset + span.start);
    } else if (!terse_) {
      out_ << "*\n";
    }
  }
}

void IspellPipe::reportUnlisted(const host::Text& word, std::size_t offset) {
  std::vector<std::string> suggestions;
  // A run of text far longer than any word is nothing anyone meant to write.
  if (word.size() <= dictionary::kLongestWordKept) {
    std::string bytes;
    for (const host::Text& s : dictionaries_.suggest(word, kPipeSuggestions)) {
      // One the line's encoding cannot write is no help to its writer.
      if (encoding_.encode(s, bytes)) suggestions.push_back(bytes);
    }
  }
  // No suggestion is left when the word is too long, when the dictionaries offer none, or when the
  // encoding can write none of them. Offsets count decoded characters, not bytes: in the UTF-8
  // line "é wrld" the word is at 2, though three bytes precede it.
  if (suggestions.empty()) {
    out_ << "# " << encoded(word) << ' ' << offset << '\n';
    return;
  }
  out_ << "& " << encoded(word) << ' ' << suggestions.size() << ' ' << offset << ':';
  for (std::size_t i = 0; i < suggestions.size(); ++i) {
    out_ << (i == 0 ? " " : ", ") << suggestions[i];
  }
  out_ << '\n';
}

// Both a word that fails the check and one that the dictionaries fail to store end in the same
// message on err_. Nothing goes to out_, where a client would take it for an answer to its text.
void IspellPipe::add(host::TextView word, bool inLowerCase) {
  const host::Text stored = inLowerCase ? host::lower(word) : host::Text(word);
  host::Result<void> fits = dictionary::checkCustomWord(stored);
  if (fits) {
    if (auto added = dictionaries_.addCustomWord(stored); !added) fits = added.error();
  }
  if (!fits) {
    err_ << command_ << ": \"" << host::toUtf8(stored) << "\" is not added: " << fits.why() << "\n";
  }
}

std::string IspellPipe::encoded(host::TextView text) {
  std::string bytes;
  if (!encoding_.encode(text, bytes)) host::toUtf8(text, bytes);
  return bytes;
}

}  // namespace lexivet::cli
