#include "dictionary/word_finder.h"

#include <algorithm>
#include <array>

#include "checker/checker.h"
#include "dictionary/word_lengths.h"

namespace lexivet::dictionary {

namespace {

constexpr std::array<int, 12> kAcceptedKeys = {
    host::vk::kBack,    host::vk::kDelete,  host::vk::kEnd,  host::vk::kHome,
    host::vk::kShift,   host::vk::kCapital, host::vk::kTab,  host::vk::kSnapshot,
    host::vk::kLButton, host::vk::kRButton, host::vk::kLeft, host::vk::kRight};

}  // namespace

bool acceptsKey(int vCharCode, int oemCode, bool alt) {
  if (std::find(kAcceptedKeys.begin(), kAcceptedKeys.end(), vCharCode) != kAcceptedKeys.end()) {
    return true;
  }
  if ((oemCode >= 65 && oemCode <= 90) || (oemCode >= 97 && oemCode <= 122) || oemCode == 39) {
    return true;
  }
  return alt;
}

void searchForTheWord(checker::Checker& c, host::TextView searchfor) {
  checker::CheckerState& s = c.state;
  host::Cursor& main = searchfor.size() <= kShortWordMax ? s.tc3 : s.tc3a;
  for (host::Cursor* cursor : {&main, &s.tc4}) {
    if (cursor->qlocate(searchfor)) {
      c.object("f1").setValue(U"FOUND:  " + cursor->field("Word").value_or(host::Text{}));
      s.foundit = 1;
      return;
    }
  }
}

void changeToFieldKey(checker::Checker& c, host::Event& event) {
  const host::Text anyChar = event.character();
  const int anyOEM = anyChar.empty() ? 0 : host::oemCode(anyChar.front());
  if (!acceptsKey(event.vCharCode(), anyOEM, event.isAltKeyDown())) {
    event.disabledefault();
    return;
  }
  event.dodefault();
  checker::CheckerState& s = c.state;
  s.foundit = 0;
  c.tables().ignoreCaseInLocate();
  c.forms().ignoreCaseInStringCompares();
  const host::Text searchfor = c.object("f2").value();
  if (host::isBlank(searchfor)) {
    c.object("f1").setValue(U"");
    return;
  }
  const host::Text firstchar = searchfor.substr(0, 1);
  const std::array<host::Text, 4> variants = {
      searchfor,
      host::lower(searchfor),
      host::upper(firstchar) + searchfor.substr(1),
      host::upper(searchfor),
  };
  for (const host::Text& variant : variants) {
    searchForTheWord(c, variant);
    if (s.foundit == 1) return;
  }
  c.object("f1").setValue(U"NOT FOUND");
}

void dropRightButton(checker::Checker& /*c*/, host::Event& event) {
  event.disabledefault();
}

}  // namespace lexivet::dictionary
