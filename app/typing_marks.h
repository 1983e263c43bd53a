// Marks as you type: every word of the host's text fields that the check would flag carries a
// mark (the front ends draw a wavy underline), once the caret has left it, and a right click on
// it offers suggestions, Ignore All and Add to Dictionary. The checker's own fields are left
// alone. The marks are made with the open checker's dictionaries, so they agree with its
// check; while no checker is open nothing is marked.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "dictionary/dictionaries.h"
#include "dictionary/ignore_rules.h"
#include "host/form_engine.h"

namespace lexivet::app {

inline constexpr std::u32string_view kIgnoreAllItem = U"Ignore All";
inline constexpr std::u32string_view kAddToDictionaryItem = U"Add to Dictionary";
inline constexpr std::size_t kMenuSuggestions = 5;

// The dictionaries of the checker form open in `forms`, from its arrival to its close; else
// nullptr.
[[nodiscard]] dictionary::Dictionaries* checkerDictionaries(host::FormEngine& forms);

class TypingMarks final : public host::EngineListener, public host::ContextMenuSource {
 public:
  // The open checker's dictionaries; nullptr while there are none.
  using DictionariesSource = std::function<dictionary::Dictionaries*()>;
  TypingMarks(host::FormEngine& forms, DictionariesSource dictionaries);
  ~TypingMarks() override;
  TypingMarks(const TypingMarks&) = delete;
  TypingMarks& operator=(const TypingMarks&) = delete;

  // Off takes every mark away and leaves right clicks to the fields' usual menu; on marks
  // every field anew.
  void setEnabled(bool on);
  // The kinds of words the check passes over, which are not marked either.
  void setIgnoreRules(const dictionary::IgnoreRules& rules);
  [[nodiscard]] bool enabled() const { return enabled_; }
  // Every field of every form marked anew, as the dictionaries now say.
  void markAll();
  // The word is passed over from now on, as the context menu's Ignore All does, its marks
  // taken away at once: the checker's Ignore All says so here.
  void ignore(host::TextView word);
  // Takes in what changed since the last action: the checker opened or closed, words added to
  // or removed from the dictionaries (by other programs too), the caret leaving the word being
  // typed. Every action ends with it; a front end may call it between actions as well.
  void refresh();

  void formOpened(host::Form& form) override;
  void formClosing(host::Form& form) override;
  void focusChanged(host::Form& form) override;
  void textChanged(host::Form& form, host::UiObject& field,
                   const host::TextChange& change) override;
  void recordShown(host::Form& form) override;
  void userActionEnded() override;

  [[nodiscard]] std::vector<host::Text> contextItems(host::Form& form, host::UiObject& field,
                                                     std::size_t position) override;
  void contextItemChosen(host::Form& form, const host::ContextMenu& menu,
                         std::size_t index) override;

 private:
  // Marks everything anew, or takes every mark away, when the checker's dictionaries have
  // opened or closed; true when it did.
  bool followSource();
  [[nodiscard]] bool marksField(const host::Form& form, const host::UiObject& object) const;
  void markForm(host::Form& form);
  // Marks the words of [from, to), widened to the breaks around it; `typed`: the word at the
  // caret is being typed and waits.
  void markAround(host::Form& form, host::UiObject& field, std::size_t from, std::size_t to,
                  bool typed);
  [[nodiscard]] bool flags(dictionary::Dictionaries& dictionaries, host::TextView word) const;
  // The word being typed is marked once the caret has left it (or its field the focus).
  void releaseTypedWord();
  // Every mark whose word is now listed, or ignored, goes.
  void unmarkListed();
  void clearAll();
  [[nodiscard]] std::optional<host::MarkedRange> markAt(const host::UiObject& field,
                                                        std::size_t position) const;

  host::FormEngine& forms_;
  DictionariesSource source_;
  bool enabled_ = true;
  // The dictionaries the marks were made with, and how many changes of their tables they had
  // seen then.
  dictionary::Dictionaries* markedWith_ = nullptr;
  std::uint64_t tableChanges_ = 0;
  // Fields marked before the dictionaries last changed: marked whole at their next change.
  std::set<const host::UiObject*> stale_;
  std::set<host::Text> ignored_;  // in NFC, until the program closes
  dictionary::IgnoreRules rules_;
  struct TypedWord {
    host::Form* form = nullptr;
    host::UiObject* field = nullptr;
    std::size_t start = 0;
    std::size_t end = 0;
  };
  std::optional<TypedWord> typed_;
};

}  // namespace lexivet::app
