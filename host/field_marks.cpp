// Marked ranges of a field's text, and the context menu of a right click on a field.
#include <algorithm>

#include "host/form_engine.h"

namespace lexivet::host {

namespace {

// Whether a mark covers or touches [from, to]: an edit next to a word may have made it longer.
bool touches(const MarkedRange& mark, std::size_t from, std::size_t to) {
  // Both ends count: a mark with start 5 and end 9 is touched by an insertion at 5 or at 9, but
  // not at 10.
  return mark.start <= to && mark.end() >= from;
}

}  // namespace

// Brings the marks into line with an edit before any listener hears of it. `from` and `to` are
// positions in the text as it was, and `inserted` is the length of what took their place.
void FormEngine::announceTextChange(Form& form, UiObject& field, std::size_t from, std::size_t to,
                                    std::size_t inserted) {
  std::vector<MarkedRange>& marks = field.field.marks;
  const std::size_t before = marks.size();
  std::erase_if(marks, [&](const MarkedRange& m) { return touches(m, from, to); });
  const bool dropped = marks.size() != before;
  for (MarkedRange& m : marks) {
    // A mark that is left lies wholly before the edit and stays, or after it and shifts. When 5 to
    // 8 becomes one character, a mark at 20 goes to 20 - 8 + 5 + 1 = 18.
    if (m.start > to) m.start = m.start - to + from + inserted;
  }
  const TextChange change{from, to - from, inserted, keyEditing_};
  announce([&](EngineListener& l) { l.textChanged(form, field, change); });
  if (dropped) announce([&](EngineListener& l) { l.marksChanged(form, field); });
}

void FormEngine::setMarks(Form& form, UiObject& field, std::size_t from, std::size_t to,
                          std::vector<MarkedRange> marks) {
  std::vector<MarkedRange>& kept = field.field.marks;
  // The marks from first up to last are those that touch the range. This relies on `kept` being in
  // order of position, so the new marks must come in that order and belong to the range.
  const auto first =
      std::find_if(kept.begin(), kept.end(), [&](const MarkedRange& m) { return m.end() >= from; });
  const auto last =
      std::find_if(first, kept.end(), [&](const MarkedRange& m) { return m.start > to; });
  // The same marks again change nothing, so the listeners are not made to redraw.
  if (std::equal(first, last, marks.begin(), marks.end())) return;
  const auto at = kept.erase(first, last);
  kept.insert(at, marks.begin(), marks.end());
  announce([&](EngineListener& l) { l.marksChanged(form, field); });
}

bool FormEngine::userChooseMenuItem(std::size_t index) {
  // Taken out first, so that the source works on this menu even if another is set while it runs.
  std::optional<ContextMenu> menu = std::move(contextMenu_);
  const UserAction action(*this);
  if (!menu || index >= menu->items.size() || menuSource_ == nullptr) return false;
  // The form may have closed since the click; the lock also keeps it alive through the call.
  std::shared_ptr<Form> form = menu->form.lock();
  if (!form || owner(*form) == nullptr) return false;
  menuSource_->contextItemChosen(*form, *menu, index);
  return true;
}

bool FormEngine::userReplace(Form& form, UiObject& field, std::size_t start, std::size_t length,
                             TextView with) {
  const UserAction action(*this);
  FieldState& f = field.field;
  // Compared by subtraction, as start + length could overflow. In a text of 10 characters, start 8
  // allows a length of 2 at most, and start 10 with length 0 adds at the end.
  if (start > f.text.size() || length > f.text.size() - start) return false;
  if (!acceptsEdits(form, field)) {
    refuseEdit(form, field);
    return false;
  }
  return replaceText(form, field, start, start + length, with);
}

}  // namespace lexivet::host
