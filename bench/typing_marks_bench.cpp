// Marks as you type, as a person meets them: a keystroke in a full field, with marking on and
// off, and a move to another record of a form whose five full fields are then marked.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/typing_marks.h"
#include "bench_inputs.h"
#include "checker_session.h"
#include "host/host_path.h"
#include "host/record_binding.h"
#include "host/virtual_keys.h"
#include "start_checker.h"

namespace lexivet::bench {
namespace {

constexpr std::size_t kRecordFields = 5;

// Marks made with the checker's dictionaries, as the desktop host makes them; off when the
// benchmark's argument is 0.
std::unique_ptr<app::TypingMarks> startMarks(benchmark::State& state, CheckerSession& session) {
  host::FormEngine& forms = session.host().forms();
  if (app::checkerDictionaries(forms) == nullptr) {
    state.SkipWithError("the checker's dictionaries are not open");
    return nullptr;
  }
  auto marks = std::make_unique<app::TypingMarks>(
      forms, [&forms] { return app::checkerDictionaries(forms); });
  marks->setEnabled(state.range(0) != 0);
  marks->refresh();
  return marks;
}

// Whether the field's marks are there exactly when marking is on.
bool marksAsExpected(benchmark::State& state, const host::UiObject& field) {
  if (field.field.marks.empty() == (state.range(0) == 0)) return true;
  state.SkipWithError(state.range(0) != 0 ? "a field was left unmarked"
                                          : "a field was marked with marking off");
  return false;
}

// One letter typed at the end of a word in the middle of the field, then Backspace: the engine,
// the undo steps and the marks around the caret all run. The figure is per iteration (two
// keys); `per_key` halves it.
void BM_TypingMarksKeystroke(benchmark::State& state) {
  auto session = startChecker(state);
  if (!session) return;
  auto form = openTarget(*session, "Letters", "body", misspeltField(*session, 0, 0));
  auto marks = startMarks(state, *session);
  if (!marks) return;
  host::UiObject& body = *form->object("body");
  if (!marksAsExpected(state, body)) return;
  const host::Text& text = body.field.text;
  std::size_t caret = text.size() / 2;
  while (caret < text.size() && !(text[caret] == U' ' && text[caret - 1] != U' ')) ++caret;
  host::FormEngine& forms = session->host().forms();
  forms.userClick(*form, body, caret);
  const host::KeyData letter = host::keyTyping(U'x');
  const host::KeyData backspace = *host::keyNamed("Backspace");
  for (auto _ : state) {
    forms.userKey(letter);
    forms.userKey(backspace);
  }
  if (body.field.text.size() != kFieldLength || body.field.caret != caret) {
    state.SkipWithError("the keys did not type and take back one letter");
    return;
  }
  state.counters["per_key"] = benchmark::Counter(
      2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["marks"] = static_cast<double>(body.field.marks.size());
}
BENCHMARK(BM_TypingMarksKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A move between two records of a table, each of five full fields with misspelt words, from
// the move to the five fields marked (the post before it finds nothing to write).
void BM_TypingMarksRecordMove(benchmark::State& state) {
  auto session = startChecker(state);
  if (!session) return;
  host::Host& host = session->host();
  std::vector<std::string> columns = {"Id"};
  std::vector<std::vector<host::Text>> rows = {{U"1"}, {U"2"}};
  host::FormDefinition notes;
  notes.name = "Notes";
  notes.table = "notes";
  notes.window = {0, 1200, 9000, 8000};
  for (std::size_t i = 0; i < kRecordFields; ++i) {
    const std::string column = "Note" + std::to_string(i + 1);
    columns.push_back(column);
    // Each field its own stretch of the text, its own words misspelt.
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::size_t n = r * kRecordFields + i;
      rows[r].push_back(misspeltField(*session, n * 3000, n));
    }
    host::ObjectDefinition field;
    field.name = "note" + std::to_string(i + 1);
    field.cls = host::ObjectClass::Field;
    field.geometry = {150, 150 + static_cast<int>(i) * 1400, 8000, 1300};
    field.multiline = true;
    field.column = column;
    notes.objects.push_back(field);
  }
  if (!host.tables().writeTable(host::hostPathOf(scratchDirectory() / "notes.db"), columns, rows,
                                "Id", "create")) {
    state.SkipWithError("cannot write the table of notes");
    return;
  }
  auto form = host.openForm(notes, host::hostPathOf(scratchDirectory() / "notes.lxf"));
  auto marks = startMarks(state, *session);
  if (!marks) return;
  host::RecordBinding binding(host.forms(), host.tables(), *form);
  if (!binding.isOpen()) {
    state.SkipWithError("cannot open the table of notes");
    return;
  }
  bool next = true;
  for (auto _ : state) {
    if (!binding.move(next ? host::RecordMove::Next : host::RecordMove::Prior)) {
      state.SkipWithError("the record did not move");
      return;
    }
    next = !next;
  }
  std::size_t marked = 0;
  for (std::size_t i = 0; i < kRecordFields; ++i) {
    const host::UiObject& field = *form->object("note" + std::to_string(i + 1));
    if (field.field.text.size() != kFieldLength || !marksAsExpected(state, field)) return;
    marked += field.field.marks.size();
  }
  state.counters["fields"] = static_cast<double>(kRecordFields);
  state.counters["marks"] = static_cast<double>(marked);
}
BENCHMARK(BM_TypingMarksRecordMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lexivet::bench
