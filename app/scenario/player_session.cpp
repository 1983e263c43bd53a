#include "app/scenario/player_session.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <map>
#include <span>

#include "app/index_notices.h"
#include "app/scenario/player_front_end.h"
#include "app/scenario/reported_failures.h"
#include "app/scenario/table_names.h"
#include "check/check_run.h"
#include "checker/checker.h"
#include "dictionary/dictionaries.h"
#include "dictionary/dictionary_tables.h"
#include "dictionary/language.h"
#include "dictionary/language_file.h"
#include "host/host_path.h"
#include "host/virtual_keys.h"

namespace lexivet::scenario {

namespace {

// The upper limit for verbs that take a list of words: no argument count can exceed it, so the
// check in verbOf passes for whatever length is given.
constexpr std::size_t kAny = SIZE_MAX;
constexpr int kTargetObjectX = 150;
constexpr int kTargetObjectTop = 150;
// Objects are made 300 high, so a step of 450 leaves 150 between them: the first three have their
// tops at 150, 600 and 1050.
constexpr int kTargetObjectStep = 450;
// Caret positions, lengths, beeps and milliseconds: far beyond any scenario, and safe to add.
constexpr int kMaxCount = 1'000'000;

// Quoting each word keeps the borders between words visible, so that the two words "a b" and "c"
// do not read like three. An empty list gives an empty string, which several expectations print as
// "none".
std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + quotedText(w);
  return out;
}

std::string utf8(const host::Text& text) {
  return host::toUtf8(text);
}

// The words a field's marks cover, in text order.
std::vector<std::string> markedWords(const host::FieldState& f) {
  std::vector<std::string> words;
  for (const host::MarkedRange& m : f.marks) {
    words.push_back(host::toUtf8(f.text.substr(m.start, m.length)));
  }
  return words;
}

// A command as it could be written again: quotes only where a word needs them.
std::string commandLine(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) {
    // An empty word is not plain, because without its quotes it would vanish from the printed
    // command.
    const bool plain = !w.empty() && w.find_first_of(" \t\r\n\"\\") == std::string::npos;
    out += (out.empty() ? "" : " ") + (plain ? w : quotedText(w));
  }
  return out;
}

// Decides after which commands a verbose run prints the fields. Set-up verbs and expectations are
// left out. For "open" this matters with the checker, since play() prints the fields itself after
// it opens any other form.
bool isUserAction(const std::string& verb) {
  return verb == "click" || verb == "rightclick" || verb == "menu" || verb == "activate" ||
         verb == "type" || verb == "key" || verb == "select" || verb == "open" || verb == "close" ||
         verb == "pick" || verb == "command" || verb == "record" || verb == "undo" ||
         verb == "redo";
}

// Why `text` is not a whole number from `low` to `high` as the scenario language writes it
// (digits, perhaps after a minus); nullopt when it is one.
std::optional<std::string> numberFault(std::string_view text, int low, int high) {
  // The value is read as long long so that a number just beyond int still parses and fails the
  // range test: 2147483648 is "out of range", not "not a whole number".
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An empty text or one with a leading plus is invalid to from_chars, and "12x" stops before its
  // end. Digits too many for long long are still consumed to the end, so they pass this test and
  // are caught by the next.
  if (ec == std::errc::invalid_argument || end != text.data() + text.size()) {
    return quotedText(std::string(text)) + " is not a whole number";
  }
  if (ec == std::errc::result_out_of_range || value < low || value > high) {
    return std::string(text) + " is out of range (" + std::to_string(low) + " to " +
           std::to_string(high) + ")";
  }
  return std::nullopt;
}

// A number argument that verbOf has checked, so it fits.
int numberOf(const std::string& text) {
  // The result of from_chars is ignored, so a text that does not fit would silently give 0.
  // Callers whose argument has no limits in the verb table, as with record goto and menu, must
  // call numberFault themselves first.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

PlayerSession::PlayerSession(std::string fileName, std::ostream& out, bool verbose,
                             PlayerOptions options)
    : fileName_(std::move(fileName)), out_(out), verbose_(verbose), options_(std::move(options)) {
  // The verbs capture this and fetch the host when they run, so they can be defined here although
  // the host does not exist before start().
  defineVerbs();
}

PlayerSession::~PlayerSession() {
  // Listeners are taken off while both they and the engine still exist. The pointers are tested
  // because start() may have failed before it made them, or made no transcript listener in a quiet
  // run.
  if (host_ && transcript_) host_->forms().removeListener(transcript_.get());
  if (host_ && failures_) host_->forms().removeListener(failures_.get());
  marks_.reset();
  // The commands hold a reference to the record forms, and both refer to the host, so they go in
  // this order and before it.
  commands_.reset();
  records_.reset();
  // Forms close before the workspace goes, so their tables are released first.
  host_.reset();
}

// Builds the session in order of dependence: workspace, front end, host, then the helpers that
// refer to the host, and last the dictionary files. On failure it prints the reason and returns
// false; what was built so far is left for the destructor, which copes with the gaps.
bool PlayerSession::start() {
  auto created = Workspace::create(options_.checker);
  if (!created) {
    out_ << fileName_ << ": error: " << created.why() << "\n";
    return false;
  }
  workspace_.emplace(std::move(*created));
  frontEnd_ = std::make_unique<PlayerFrontEnd>(out_, verbose_);
  host_ = std::make_unique<host::Host>(*frontEnd_,
                                       host::HostSettings{workspace_->privateDirectory(), 768});
  // The engine's time is the session's own counter, which the wait verb moves on, so what depends
  // on time gives the same result on a slow machine as on a fast one.
  host_->forms().setClock([this] { return clockMs_; });
  host_->tables().setNotices(app::indexNoticesOf("lexivet-cli"));
  failures_ = std::make_unique<ReportedFailures>(line_);
  host_->forms().addListener(failures_.get());
  if (auto joined = host_->tables().joinTeam(options_.team); !joined) {
    out_ << fileName_ << ": error: " << joined.why() << "\n";
    return false;
  }
  checker::registerChecker(*host_);
  // Made before the commands, which take a reference to it.
  records_ = std::make_unique<host::WorkspaceForms>(*host_);
  commands_ = std::make_unique<app::SpellingCommands>(*host_, *records_);
  commands_->setCheckerOpener([this] { host_->openFormFile(workspace_->checkerFormFile()); });
  // The dictionaries are handed over as a function and looked up when it is called, so the marks
  // are not tied to whatever could be found at this moment.
  marks_ = std::make_unique<app::TypingMarks>(
      host_->forms(), [this] { return app::checkerDictionaries(host_->forms()); });
  // A word the commands report as ignored everywhere must reach the typing marks as well, which
  // are a separate object. The lambda goes through marks_, so it must not be called once marks_
  // has been reset.
  commands_->setIgnoreAllHeard([this](host::TextView word) { marks_->ignore(word); });
  host::TableEngine& tables = host_->tables();
  const std::filesystem::path checkerDirectory = workspace_->checkerDirectory();
  const std::filesystem::path mainDictionaries[] = {dictionary::shortWordsFile(checkerDirectory),
                                                    dictionary::longWordsFile(checkerDirectory)};
  // When the checker directory is not the workspace's own, the loop runs over an empty span, so
  // dictionaries that belong to someone else are neither replaced nor created.
  for (const std::filesystem::path& table : workspace_->ownsCheckerDirectory()
                                                ? mainDictionaries
                                                : std::span<const std::filesystem::path>{}) {
    if (!options_.dictionaries.empty()) {
      const std::filesystem::path from = options_.dictionaries / table.filename();
      std::error_code ec;
      // With no overwrite option, copy_file reports an existing target as an error, so these
      // tables must not be in the workspace yet. A source that is missing also ends the start, as
      // both main dictionaries are required.
      std::filesystem::copy_file(from, table, ec);
      if (ec) {
        out_ << fileName_ << ": error: cannot copy " << from.string() << ": " << ec.message()
             << "\n";
        return false;
      }
      continue;
    }
    // Without a folder of dictionaries to copy from, the two tables are made with the word field
    // alone, and a scenario fills them with the words verb.
    if (!tables.writeTable(host::hostPathOf(table), {std::string(dictionary::kWordField)}, {},
                           dictionary::kWordField, "create")) {
      out_ << fileName_ << ": error: cannot make " << table.filename().string() << "\n";
      return false;
    }
  }
  // The language of the dictionaries goes with them, the rules of its compounds and the words
  // it forbids.
  for (const auto& file :
       {dictionary::languageFile(checkerDirectory), dictionary::rulesAffixFile(checkerDirectory),
        dictionary::rulesWordsFile(checkerDirectory),
        dictionary::forbiddenWordsFile(checkerDirectory)}) {
    const std::filesystem::path from = options_.dictionaries / file.filename();
    std::error_code ec;
    // Unlike the two main dictionaries, these files are optional: one that is missing from the
    // folder is passed over, and so is one whose existence cannot be determined. A file that does
    // exist but cannot be copied still ends the start.
    if (!workspace_->ownsCheckerDirectory() || options_.dictionaries.empty() ||
        !std::filesystem::exists(from, ec)) {
      continue;
    }
    std::filesystem::copy_file(from, file, ec);
    if (ec) {
      out_ << fileName_ << ": error: cannot copy " << from.string() << ": " << ec.message() << "\n";
      return false;
    }
  }
  if (verbose_) {
    // Added last, so what the engine announces during set-up does not appear in the transcript.
    // The listener for failures, by contrast, was added before the team was joined and the checker
    // registered.
    transcript_ = std::make_unique<TranscriptListener>(out_, host_->forms());
    host_->forms().addListener(transcript_.get());
  }
  return true;
}

// Tells of a fault that makes going on pointless, as against an expectation that was not met. It
// only sets a flag, which play() tests before the next command, so a caller must still return by
// itself.
void PlayerSession::error(const std::string& message) {
  out_ << fileName_ << ":" << line_ << ": error: " << message << "\n";
  error_ = true;
}

// Leaves error_ alone, so one run can report several unmet expectations. The text of `expected`
// has to read well both after "ok:" and after "expected", which is why callers pass a phrase such
// as "caret 5".
void PlayerSession::expectation(bool ok, const std::string& expected, const std::string& got) {
  if (ok) {
    ++passed_;
    if (verbose_) out_ << "    ok: " << expected << "\n";
    return;
  }
  ++failed_;
  out_ << fileName_ << ":" << line_ << ": expected " << expected << ", got " << got << "\n";
}

// Reading the status through this method also tells the failure listener that the scenario has
// looked at it. A verb that read the status line directly would leave a failure it had checked to
// be reported again at the end.
std::string PlayerSession::seenStatus() {
  std::string status = utf8(host_->forms().statusLine());
  failures_->seen(status);
  return status;
}

void PlayerSession::reportUnseenFailures() {
  for (const ReportedFailures::Reported& failure : failures_->unseen()) {
    // The line goes back to where the failure was recorded, so that the error points there and not
    // at the last command. The loop goes on after error(), so all unseen failures are listed.
    line_ = failure.line;
    error(failure.said + " (no expect status looks at it)");
  }
}

// Finds a command's verb and fills args with the words after its name; null means that the fault
// has been reported. validate() and play() both call it, so both apply the same checks. The
// command must have at least one word.
const PlayerSession::Verb* PlayerSession::verbOf(const Command& command, Args& args) {
  line_ = command.line;
  const Args& words = command.words;
  std::string name = words.front();
  std::size_t skip = 1;
  if (name == "expect") {
    if (words.size() < 2) {
      error("expect needs what to expect");
      return nullptr;
    }
    // "expect" and the word after it form one name in the table: `expect caret Form Field 3` finds
    // "expect caret" and leaves three arguments, so the limits for numbers count from the form's
    // name.
    name += " " + words[1];
    skip = 2;
  }
  const auto it = verbs_.find(name);
  if (it == verbs_.end()) {
    error("unknown command " + name);
    return nullptr;
  }
  args.assign(words.begin() + static_cast<std::ptrdiff_t>(skip), words.end());
  const Verb& verb = it->second;
  if (args.size() < verb.minArgs || args.size() > verb.maxArgs) {
    error(name + ": wrong number of arguments");
    return nullptr;
  }
  for (const Number& number : verb.numbers) {
    // Limits may belong to an optional argument, like the position of a click, and are skipped
    // when it was not given.
    if (number.index >= args.size()) continue;
    if (const auto fault = numberFault(args[number.index], number.low, number.high)) {
      error(name + ": " + *fault);
      return nullptr;
    }
  }
  return &verb;
}

// A pass over the scenario that runs nothing, so that a misspelt verb in the last line is found
// before the first has changed anything. Faults that depend on the state of the play, such as a
// form that is not open, come to light only in play().
bool PlayerSession::validate(const std::vector<Command>& commands) {
  bool inObjects = false;
  for (const Command& command : commands) {
    Args args;
    const std::string& first = command.words.front();
    if (first == "field" || first == "box") {
      line_ = command.line;
      if (!inObjects) {
        error(first + " belongs right after open NAME");
        return false;
      }
      // box OBJ; field OBJ [readonly] [TEXT]
      const std::size_t size = command.words.size();
      // The counts include the command word itself: a box has exactly two words, a field from two
      // to four, as in `field Note readonly text`. Whether a four-word field really has "readonly"
      // in third place is left to openTarget.
      if (first == "box" ? size != 2 : size < 2 || size > 4) {
        error(first + ": wrong number of arguments");
        return false;
      }
      // Skipping the end of the loop leaves inObjects as it is, so any number of field and box
      // lines can follow one open.
      continue;
    }
    if (verbOf(command, args) == nullptr) return false;
    if (const auto named = checkTableName(command.words); !named) {
      error(named.why());
      return false;
    }
    // Any other command ends the run of object lines, and the checker takes none, since its
    // objects come from its form file. args.front() exists because the verb open requires an
    // argument.
    inObjects = first == "open" && args.front() != "checker";
  }
  return true;
}

void PlayerSession::play(const std::vector<Command>& commands, std::string_view source) {
  if (!validate(commands)) return;
  sourceLines_.clear();
  // Splits the source so that a verbose run can print its comments. The test is <=, so text after
  // the last line break is a line too, even an empty one: "a\nb\n" gives "a", "b" and "". Without
  // a line break left, find returns npos and min turns it into the end of the text.
  for (std::size_t start = 0; start <= source.size();) {
    const std::size_t end = std::min(source.find('\n', start), source.size());
    sourceLines_.emplace_back(source.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < commands.size() && !error_; ++i) {
    const Command& command = commands[i];
    if (verbose_) {
      printComments(command.line);
      out_ << command.line << ": " << commandLine(command.words) << "\n";
    }
    Args args;
    const Verb* verb = verbOf(command, args);
    if (verb == nullptr) return;
    // Opening a form of the scenario's own is done here and not by the verb's function, because it
    // uses up the command lines that follow, which a verb does not see.
    if (command.words.front() == "open" && args.front() != "checker") {
      std::vector<Command> objectLines;
      while (i + 1 < commands.size() &&
             (commands[i + 1].words.front() == "field" || commands[i + 1].words.front() == "box")) {
        // Moving i on consumes the line: an open at index 4 with three object lines leaves i at 7,
        // and the outer loop continues with 8.
        objectLines.push_back(commands[++i]);
      }
      line_ = command.line;
      openTarget(args.front(), objectLines, args.size() == 3 ? args[2] : std::string{});
      if (verbose_) printFields();
      continue;
    }
    verb->run(args);
    if (verbose_ && isUserAction(command.words.front())) printFields();
  }
  // After an error the rest of the scenario was not played, and an expectation there might have
  // looked at the failure, so unseen failures are reported only for a play without errors.
  if (!error_) reportUnseenFailures();
}

void PlayerSession::printComments(std::size_t line) {
  // commentLine_ is an index from 0 and the loop stops before index `line`. With commentLine_ at 2
  // and line at 5 it looks at indexes 2, 3 and 4 and leaves 5 behind, so a comment is not printed
  // twice. Comments among a form's object lines come out before the next command that is printed.
  for (; commentLine_ < line && commentLine_ < sourceLines_.size(); ++commentLine_) {
    std::string_view text = sourceLines_[commentLine_];
    const std::size_t first = text.find_first_not_of(" \t");
    if (first != std::string_view::npos && text[first] == '#') {
      out_ << "   " << text.substr(first) << "\n";
    }
  }
  commentLine_ = line;
}

void PlayerSession::printFields() {
  // What a person would look at: each form's focused field, its selection in brackets, and the
  // checker's two fields.
  for (const auto& form : host_->forms().forms()) {
    if (form->name() == checker::kCheckerFormName) {
      // A form of that name may lack either field: one of the scenario's own, a broken form file.
      const auto shown = [&](const char* name) {
        const host::UiObject* o = form->object(name);
        return o != nullptr ? quotedText(utf8(o->field.text)) : std::string("(none)");
      };
      out_ << "    " << form->name() << ": f2 " << shown("f2") << ", f1 " << shown("f1") << "\n";
      continue;
    }
    const host::UiObject* field = form->focused();
    // Forms with no focus, or with the focus on something other than a field, are left out of the
    // listing.
    if (field == nullptr || !field->isField()) continue;
    const host::FieldState& f = field->field;
    // Built from the text before, in and after the selection: in "one two" with the last word
    // selected it shows one [two]. Without a selection no brackets appear, and the caret is not
    // shown.
    std::string shown = utf8(f.text.substr(0, f.selectionStart()));
    if (f.hasSelection()) shown += "[" + utf8(f.selectedText()) + "]";
    shown += utf8(f.text.substr(f.selectionEnd()));
    out_ << "    " << form->name() << "." << field->name() << ": " << quotedText(shown);
    if (!f.marks.empty()) out_ << ", marked " << joined(markedWords(f));
    out_ << "\n";
  }
  if (const auto& menu = host_->forms().contextMenu()) {
    std::vector<std::string> items;
    for (const host::Text& item : menu->items) items.push_back(utf8(item));
    out_ << "    context menu: " << (items.empty() ? "the field's usual one" : joined(items))
         << "\n";
  }
}

// --- forms and objects -------------------------------------------------------------------

std::shared_ptr<host::Form> PlayerSession::form(const std::string& name) {
  // Scenarios say "checker" whatever the checker form's real name is. A form that is not open
  // gives null without an error, which suits the expectations that ask whether it is there;
  // openForm is the variant that reports it.
  return host_->forms().findForm(name == "checker" ? checker::kCheckerFormName : name);
}

std::shared_ptr<host::Form> PlayerSession::openForm(const std::string& name) {
  auto f = form(name);
  if (!f) error("no open form " + name);
  return f;
}

// Reports the missing form or object itself, so callers just stop on null. The returned pointer
// belongs to the form, and the shared pointer held here ends with the call, so it must be used
// before anything closes that form.
host::UiObject* PlayerSession::object(const std::string& formName, const std::string& objectName) {
  auto f = openForm(formName);
  if (!f) return nullptr;
  host::UiObject* o = f->object(objectName);
  if (o == nullptr) error("form " + formName + " has no object " + objectName);
  return o;
}

// For verbs that make sense on a field alone, such as those about selection, caret and undo. A
// null result has been reported in either case, by object() or here.
host::UiObject* PlayerSession::field(const std::string& formName, const std::string& objectName) {
  host::UiObject* o = object(formName, objectName);
  if (o != nullptr && !o->isField()) {
    error(formName + "." + objectName + " is not a field");
    return nullptr;
  }
  return o;
}

// Builds the form's definition from its object lines, stacked from top to bottom in the order
// given, and opens it in a single step. An error in one of the lines returns before anything is
// opened. An empty table name means a form without records.
void PlayerSession::openTarget(const std::string& name, const std::vector<Command>& objectLines,
                               const std::string& table) {
  host::FormDefinition definition;
  definition.name = name;
  definition.table = table;
  definition.title = host::text(name);
  definition.window = {0, 1200, 9000, 4000};
  int y = kTargetObjectTop;
  for (const Command& line : objectLines) {
    host::ObjectDefinition o;
    const Args& w = line.words;
    o.name = w[1];
    o.cls = w[0] == "field" ? host::ObjectClass::Field : host::ObjectClass::Box;
    o.geometry = {kTargetObjectX, y, 6000, 300};
    y += kTargetObjectStep;
    std::size_t next = 2;
    // The word counts as the flag only directly after the name, so `field Note readonly readonly`
    // makes a read-only field whose text is "readonly".
    if (next < w.size() && w[next] == "readonly") {
      o.readonly = true;
      ++next;
    }
    // Over a table, a field shows the table's field of its name.
    if (!table.empty() && o.cls == host::ObjectClass::Field) o.column = o.name;
    if (next < w.size()) o.text = host::text(w[next++]);
    // Reached by a line such as `field Note first second`: its four words pass validate(), but
    // without the flag in third place one word is left over.
    if (next < w.size()) {
      line_ = line.line;
      error("field: too many arguments");
      return;
    }
    definition.objects.push_back(std::move(o));
  }
  const auto form =
      host_->openForm(definition, host::hostPathOf(workspace_->root() / (name + ".lxf")));
  // Binding is what lets the record commands and F9 work on the form; binding() refuses a form
  // that was opened without a table.
  if (form && !table.empty()) records_->bind(*form);
}

// Tables that a scenario makes lie in the workspace's root under their bare names, apart from the
// dictionaries, which tableFile finds.
std::filesystem::path PlayerSession::workspaceTable(const std::string& name) const {
  return workspace_->root() / (name + ".db");
}

void PlayerSession::makeTable(const Args& args) {
  // The verb asks for at least two arguments, the table and one field, so fields.front() below
  // exists.
  const std::vector<std::string> fields(args.begin() + 1, args.end());
  if (!host_->tables().writeTable(host::hostPathOf(workspaceTable(args[0])), fields, {},
                                  fields.front(), "create")) {
    error("cannot make the table " + args[0]);
  }
}

// Adds one row in the order that the cursor needs: edit mode, a new record, its fields, then
// posting it. Values go to the fields by position, not by name.
void PlayerSession::addRow(const Args& args) {
  host::Cursor cursor;
  if (!cursor.open(host_->tables(), host::hostPathOf(workspaceTable(args[0])))) {
    error("no table " + args[0] + " (make it with table NAME FIELD...)");
    return;
  }
  if (auto editing = cursor.edit(); !editing) {
    error("row: " + args[0] + ": " + editing.why());
    return;
  }
  const std::vector<std::string> fields = cursor.fieldNames();
  // The first argument is the table, so `row Items 7 lamp` brings two values and fits a table of
  // exactly two fields. Fewer values are refused as well as more, so no field is left blank by
  // accident.
  if (args.size() - 1 != fields.size()) {
    error("row: " + args[0] + " has " + std::to_string(fields.size()) + " fields");
    return;
  }
  auto added = cursor.insertrecord();
  // The loop stops at the first field that refuses its value; the record is then not posted, and
  // the message gives that field's reason.
  for (std::size_t i = 0; i < fields.size() && added; ++i) {
    added = cursor.setField(fields[i], host::text(args[i + 1]));
  }
  if (added) added = cursor.postrecord();
  if (!added) error("cannot add the row to " + args[0] + ": " + added.why());
}

// Null means that the fault has been reported, be it a form that is not open or one without a
// table, so callers need only return.
host::RecordBinding* PlayerSession::binding(const std::string& formName) {
  const auto f = openForm(formName);
  if (!f) return nullptr;
  host::RecordBinding* b = records_->bindingOf(*f);
  if (b == nullptr) error("form " + formName + " is not over a table (open FORM over TABLE)");
  return b;
}

// Handles all forms of the record command. The arguments are checked in full before the form is
// looked up, so a misspelt move is reported as such even when the form is not open either.
void PlayerSession::moveRecord(const Args& args) {
  static const std::map<std::string, host::RecordMove> kMoves = {{"first", host::RecordMove::First},
                                                                 {"prior", host::RecordMove::Prior},
                                                                 {"next", host::RecordMove::Next},
                                                                 {"last", host::RecordMove::Last}};
  const std::string& command = args[1];
  const auto where = kMoves.find(command);
  const bool takesValue = command == "find" || command == "goto";
  if (where == kMoves.end() && command != "new" && command != "delete" && command != "refresh" &&
      !takesValue) {
    error("record: " + command +
          " is not first, prior, next, last, new, delete, refresh, find or goto");
    return;
  }
  // Catches both mistakes at once: `record F find` lacks its value and `record F next 3` has one
  // too many. The verb table cannot tell them apart, as it allows two or three arguments for all
  // of them.
  if (takesValue != (args.size() == 3)) {
    error("record " + command + (takesValue ? " needs a value" : " takes no value"));
    return;
  }
  if (command == "goto") {
    // The limits of the verb table would apply to find as well, whose value is free text, so the
    // number is checked here. Records count from 1.
    if (const auto fault = numberFault(args[2], 1, kMaxCount)) {
      error("record goto: " + *fault);
      return;
    }
  }
  host::RecordBinding* b = binding(args[0]);
  if (b == nullptr) return;
  if (where != kMoves.end()) {
    b->move(where->second);
  } else if (command == "new") {
    b->newRecord();
  } else if (command == "refresh") {
    b->refresh();
  } else if (command == "delete") {
    b->deleteRecord();  // the desktop asks first; a scenario has said yes
  } else if (command == "find") {
    b->find(host::text(args[2]));
  } else {
    b->goTo(static_cast<std::size_t>(numberOf(args[2])));
  }
}

void PlayerSession::expectRow(const Args& args) {
  host::Cursor cursor;
  if (!cursor.open(host_->tables(), host::hostPathOf(workspaceTable(args[0])))) {
    error("no table " + args[0]);
    return;
  }
  // A missing row is an unmet expectation and the play goes on, whereas a missing table or field
  // is taken for a mistake in the scenario and stops it.
  if (!cursor.qlocate(host::text(args[1]))) {
    expectation(false, "a row " + quotedText(args[1]) + " in " + args[0], "none");
    return;
  }
  const auto value = cursor.field(args[2]);
  if (!value) {
    error("table " + args[0] + " has no field " + args[2]);
    return;
  }
  expectation(*value == host::text(args[3]),
              "row " + args[1] + " " + args[2] + " " + quotedText(args[3]),
              quotedText(utf8(*value)));
}

// --- set-up ------------------------------------------------------------------------------

std::optional<std::filesystem::path> PlayerSession::tableFile(const std::string& table) {
  // The names by which scenarios call the dictionaries: the first two lie in the checker
  // directory, the custom one in the private directory. null is not an option for an unknown name,
  // so callers test the optional, the error having been reported.
  if (table == "words1") return dictionary::shortWordsFile(workspace_->checkerDirectory());
  if (table == "words2") return dictionary::longWordsFile(workspace_->checkerDirectory());
  if (table == "custom") {
    return host::tableFileOf(dictionary::kCustomTable, workspace_->privateDirectory());
  }
  error("unknown table " + table + " (words1, words2 or custom)");
  return std::nullopt;
}

host::Text PlayerSession::customTable() const {
  return dictionary::customTableOf(host_->tables());
}

void PlayerSession::addWords(const Args& args) {
  const auto file = tableFile(args.front());
  if (!file) return;
  host::TableEngine& tables = host_->tables();
  const host::Text path = args.front() == "custom" ? customTable() : host::hostPathOf(*file);
  // The custom table is made when words are first put into it, with the structure of the
  // long-words table, so that table must exist and open even if the scenario adds to the custom
  // one alone.
  if (args.front() == "custom" && !tables.isTable(path)) {
    host::Cursor words2;
    auto made = words2.open(
        tables, host::hostPathOf(dictionary::longWordsFile(workspace_->checkerDirectory())));
    if (made) made = words2.createLike(path, dictionary::kWordField);
    if (!made) {
      error("cannot make custom.db: " + made.why());
      return;
    }
  }
  host::Cursor cursor;
  auto opened = cursor.open(tables, path);
  if (opened) opened = cursor.edit();
  if (!opened) {
    error("cannot open " + args.front() + ": " + opened.why());
    return;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const host::Text word = host::text(args[i]);
    // A word already there is passed over, so repeating a words command adds no second row. When a
    // later word fails, the ones before it stay in the table.
    if (cursor.qlocate(word)) continue;
    auto added = cursor.insertrecord();
    if (added) added = cursor.setField(dictionary::kWordField, word);
    if (added) added = cursor.postrecord();
    if (!added) {
      error("cannot add " + quotedText(args[i]) + " to " + args.front() + ": " + added.why());
      return;
    }
  }
}

void PlayerSession::dropTable(const std::string& table) {
  const auto file = tableFile(table);
  if (!file) return;
  std::error_code ec;
  // The error codes are ignored, so dropping a table that does not exist is no fault. The journal
  // file goes too, so that none is left beside a new table of the same name.
  std::filesystem::remove(*file, ec);
  std::filesystem::remove(file->string() + "-journal", ec);
}

void PlayerSession::makeReadOnly(const std::string& table) {
  const std::filesystem::path file = workspaceTable(table);
  std::error_code ec;
  using std::filesystem::perms;
  // The remove option clears just these write bits and leaves the permissions to read as they
  // were. A table that does not exist is reported through ec.
  std::filesystem::permissions(file, perms::owner_write | perms::group_write | perms::others_write,
                               std::filesystem::perm_options::remove, ec);
  if (ec) error("readonly: " + table + ": " + ec.message());
}

void PlayerSession::chooseMenuItem(const std::string& item) {
  const auto& menu = host_->forms().contextMenu();
  if (!menu) {
    error("menu: no context menu is up (rightclick FORM OBJ POS brings one up)");
    return;
  }
  std::optional<std::size_t> index;
  // A number from 1 to the count of items picks by position: with three items, "2" gives index 1.
  // Anything else is compared with the items' texts, even a number out of range, so "7" looks for
  // an item that reads 7. With an empty menu the range 1 to 0 admits nothing, and the error speaks
  // of the field's usual menu.
  if (!numberFault(item, 1, static_cast<int>(menu->items.size()))) {
    index = static_cast<std::size_t>(numberOf(item) - 1);
  } else {
    const auto found = std::find(menu->items.begin(), menu->items.end(), host::text(item));
    if (found != menu->items.end()) index = static_cast<std::size_t>(found - menu->items.begin());
  }
  if (!index) {
    std::string items;
    for (const host::Text& i : menu->items) items += (items.empty() ? "" : ", ") + utf8(i);
    error("menu: no item " + quotedText(item) + " (" +
          (items.empty() ? "the field's usual menu" : items) + ")");
    return;
  }
  host_->forms().userChooseMenuItem(*index);
}

// The language belongs to the dictionaries of the checker's current run, so the checker must be
// open first. The arguments are the tag, then the letters, then any number of elisions.
void PlayerSession::setLanguage(const Args& args) {
  auto f = form(checker::kCheckerFormName);
  check::CheckRun* run = f ? checker::checkRunOf(*f) : nullptr;
  if (run == nullptr) {
    error("language: no checker open (open checker first)");
    return;
  }
  dictionary::Language language;
  language.tag = args[0];
  language.name = args[0];
  // Composed to NFC, so that a letter written as base and combining accent becomes the single
  // character where Unicode has one.
  if (args.size() > 1) language.letters = host::nfc(host::text(args[1]));
  for (std::size_t i = 2; i < args.size(); ++i) language.elisions.push_back(host::text(args[i]));
  run->dictionaries().setLanguage(std::move(language));
}

void PlayerSession::setOption(const Args& args) {
  auto f = form(checker::kCheckerFormName);
  check::CheckRun* run = f ? checker::checkRunOf(*f) : nullptr;
  if (run == nullptr) {
    error("option: no checker open (open checker first)");
    return;
  }
  if (args[1] != "on" && args[1] != "off") {
    error("option: " + args[0] + " on or off, not " + quotedText(args[1]));
    return;
  }
  // The rules are read as a whole, changed in one place and set again, so the two other options
  // keep their values.
  dictionary::IgnoreRules rules = run->ignoreRules();
  // The map leads from an option's name to the member it switches. A new option needs a row here
  // and its name in the message below, and nothing else in this method.
  const std::map<std::string, bool dictionary::IgnoreRules::*> kOptions = {
      {"ignore-uppercase", &dictionary::IgnoreRules::uppercase},
      {"ignore-numbers", &dictionary::IgnoreRules::numbers},
      {"ignore-addresses", &dictionary::IgnoreRules::addresses},
  };
  const auto option = kOptions.find(args[0]);
  if (option == kOptions.end()) {
    error("unknown option " + args[0] + " (ignore-uppercase, ignore-numbers, ignore-addresses)");
    return;
  }
  // "off" gives false here without a further test, because anything but the two words was refused
  // above.
  rules.*(option->second) = args[1] == "on";
  run->setIgnoreRules(rules);
}

// --- expectations ------------------------------------------------------------------------

std::optional<std::string> PlayerSession::stateValue(const std::string& name) {
  // nullopt stands both for a checker that is not open and for a name it does not know, so `expect
  // state` tests the form first to tell the two apart.
  auto f = form(checker::kCheckerFormName);
  return f ? checker::stateValueOf(*f, name) : std::nullopt;
}

bool PlayerSession::customHolds(const std::string& word) {
  host::TableEngine& tables = host_->tables();
  const host::Text path = customTable();
  // No table yet counts as not holding the word, so `expect nocustom` passes before anything has
  // been added.
  if (!tables.isTable(path)) return false;
  host::Cursor cursor;
  return cursor.open(tables, path) && cursor.qlocate(host::text(word));
}

// Fills the table that verbOf searches. An entry gives the fewest and the most arguments, the
// limits for those that are numbers (index from 0, lowest, highest) and the function. Since verbOf
// applies the first three beforehand, the functions use a[0] or n(a[2]) without checks of their
// own. So a function that reads a[k] unconditionally needs a minimum of at least k + 1, and a
// number needs its limits listed.
void PlayerSession::defineVerbs() {
  auto n = numberOf;
  auto engine = [this]() -> host::FormEngine& { return host_->forms(); };

  verbs_["words"] = {2, kAny, {}, [this](const Args& a) { addWords(a); }};
  verbs_["drop"] = {1, 1, {}, [this](const Args& a) { dropTable(a[0]); }};
  verbs_["readonly"] = {1, 1, {}, [this](const Args& a) { makeReadOnly(a[0]); }};
  verbs_["language"] = {1, kAny, {}, [this](const Args& a) { setLanguage(a); }};
  verbs_["option"] = {2, 2, {}, [this](const Args& a) { setOption(a); }};
  // Whatever height a host reports: all but the compact layouts' three give the standard one.
  verbs_["screen"] = {
      1, 1, {{0, INT_MIN, INT_MAX}}, [=, this](const Args& a) { engine().setFullHeight(n(a[0])); }};
  // play() opens forms other than the checker by itself, as their objects stand on lines of their
  // own, but this entry still supplies the argument counts that verbOf applies to them.
  verbs_["open"] = {1, 3, {}, [this](const Args& a) {
                      if (a.size() == 2 || (a.size() == 3 && a[1] != "over")) {
                        error("open: NAME, or NAME over TABLE");
                        return;
                      }
                      if (a[0] == "checker") host_->openFormFile(workspace_->checkerFormFile());
                    }};
  verbs_["table"] = {2, kAny, {}, [this](const Args& a) { makeTable(a); }};
  verbs_["row"] = {2, kAny, {}, [this](const Args& a) { addRow(a); }};
  verbs_["record"] = {2, 3, {}, [this](const Args& a) { moveRecord(a); }};
  verbs_["expect record"] = {2, 2, {{1, 1, kMaxCount}}, [=, this](const Args& a) {
                               if (host::RecordBinding* b = binding(a[0])) {
                                 // The record number is brought to a signed type wide enough for
                                 // comparison with the int from the scenario.
                                 const auto number = static_cast<long long>(b->recordNumber());
                                 expectation(number == n(a[1]), "record " + a[1],
                                             std::to_string(number));
                               }
                             }};
  verbs_["expect row"] = {4, 4, {}, [this](const Args& a) { expectRow(a); }};
  verbs_["undo"] = {2, 2, {}, [=, this](const Args& a) {
                      // field() has already reported a form that is not open, so form() can be
                      // dereferenced here. The verbs below that call object() or field() first
                      // rely on the same order.
                      if (host::UiObject* f = field(a[0], a[1])) engine().undo(*form(a[0]), *f);
                    }};
  verbs_["redo"] = {2, 2, {}, [=, this](const Args& a) {
                      if (host::UiObject* f = field(a[0], a[1])) engine().redo(*form(a[0]), *f);
                    }};
  // Nothing sleeps: `wait 500` adds 500 to the counter and returns, and the engine sees the later
  // time when it next asks its clock.
  verbs_["wait"] = {
      1, 1, {{0, 0, kMaxCount}}, [this](const Args& a) { clockMs_ += numberOf(a[0]); }};
  verbs_["command"] = {1, 1, {}, [this](const Args& a) {
                         if (!commands_->run(a[0])) {
                           // The list in the message comes from the commands' own names, so it
                           // stays right when one is added.
                           std::string known;
                           for (const std::string& name : app::SpellingCommands::names()) {
                             known += (known.empty() ? "" : ", ") + name;
                           }
                           error("unknown command " + a[0] + " (" + known + ")");
                         }
                       }};
  verbs_["pick"] = {1, 1, {{0, 1, kMaxCount}}, [=, this](const Args& a) {
                      // Suggestions count from 1 in a scenario and from 0 in the code, so `pick 1`
                      // takes index 0. The lower limit of 1 matters: a 0 would become -1 and,
                      // unsigned, a huge index.
                      if (!commands_->pick(static_cast<std::size_t>(n(a[0]) - 1))) {
                        error("pick: no suggestion " + a[0]);
                      }
                    }};
  // Order counts, as the quoted words are compared as one string. Without any arguments it expects
  // that there are no suggestions.
  verbs_["expect suggestions"] = {0, kAny, {}, [this](const Args& a) {
                                    std::string got;
                                    for (const host::Text& s : commands_->suggestions()) {
                                      got += (got.empty() ? "" : " ") + quotedText(utf8(s));
                                    }
                                    std::string wanted;
                                    for (const std::string& w : a) {
                                      wanted += (wanted.empty() ? "" : " ") + quotedText(w);
                                    }
                                    expectation(got == wanted, "suggestions " + wanted,
                                                got.empty() ? "none" : got);
                                  }};
  verbs_["close"] = {1, 1, {}, [=, this](const Args& a) {
                       // The local shared pointer keeps the form alive until closeForm has
                       // returned.
                       if (auto f = openForm(a[0])) engine().closeForm(*f);
                     }};

  // A click's POS, when the command gives one.
  auto position = [=](const Args& a) {
    // Without a position the engine receives nullopt and not 0, so it can tell a click at the
    // start of the text from one at no stated place.
    return a.size() == 3 ? std::optional<std::size_t>(n(a[2])) : std::nullopt;
  };
  verbs_["click"] = {2, 3, {{2, 0, kMaxCount}}, [=, this](const Args& a) {
                       if (host::UiObject* o = object(a[0], a[1])) {
                         engine().userClick(*form(a[0]), *o, position(a));
                       }
                     }};
  verbs_["rightclick"] = {2, 3, {{2, 0, kMaxCount}}, [=, this](const Args& a) {
                            if (host::UiObject* o = object(a[0], a[1])) {
                              engine().userRightClick(*form(a[0]), *o, position(a));
                            }
                          }};
  verbs_["menu"] = {1, 1, {}, [this](const Args& a) { chooseMenuItem(a[0]); }};
  verbs_["expect marked"] = {2, kAny, {}, [=, this](const Args& a) {
                               host::UiObject* f = field(a[0], a[1]);
                               if (f == nullptr) return;
                               const std::string got = joined(markedWords(f->field));
                               // The words start after the form and the object. None given means
                               // that nothing may be marked; several must be given in text order.
                               const std::string wanted = joined({a.begin() + 2, a.end()});
                               expectation(got == wanted, "marked " + wanted,
                                           got.empty() ? "none" : got);
                             }};
  verbs_["activate"] = {1, 1, {}, [=, this](const Args& a) {
                          if (auto f = openForm(a[0])) engine().userActivate(*f);
                        }};
  verbs_["type"] = {1, 1, {}, [=, this](const Args& a) {
                      // The characters go to the engine one key press at a time, and no form is
                      // named: the engine decides where they land, so the scenario must have put
                      // the focus there before.
                      for (char32_t c : host::text(a[0])) engine().userKey(host::keyTyping(c));
                    }};
  verbs_["key"] = {1, 1, {}, [=, this](const Args& a) {
                     std::string_view name = a[0];
                     // The length test makes "alt+" alone be looked up as it stands, and not as an
                     // empty key name.
                     const bool alt = name.starts_with("alt+") && name.size() > 4;
                     if (alt) name.remove_prefix(4);
                     auto key = host::keyNamed(name);
                     if (!key) {
                       error("unknown key " + a[0]);
                       return;
                     }
                     key->alt = alt;
                     // F7 is the lightning button from any form, as on the desktop.
                     if (name == "F7" && !alt) {
                       commands_->lightning();
                       return;
                     }
                     // F9 is the record commands' edit mode, as on the desktop.
                     const auto active = engine().activeForm();
                     host::RecordBinding* b = active ? records_->bindingOf(*active) : nullptr;
                     // When the active form has no records, or with alt held, F9 goes on to the
                     // engine like any other key.
                     if (name == "F9" && !alt && b != nullptr) {
                       records_->setEditMode(*b, !active->editMode());
                       return;
                     }
                     engine().userKey(*key);
                   }};
  // START counts from 1.
  verbs_["select"] = {4, 4, {{2, 1, kMaxCount}, {3, 0, kMaxCount}}, [=, this](const Args& a) {
                        host::UiObject* f = field(a[0], a[1]);
                        if (f == nullptr) return;
                        // START becomes an index from 0 while the last number is passed as it is:
                        // `select F O 5 3` hands over 4 and 3. The limit of 1 on START keeps the
                        // subtraction from wrapping round.
                        engine().userSelect(*form(a[0]), *f, static_cast<std::size_t>(n(a[2]) - 1),
                                            static_cast<std::size_t>(n(a[3])));
                      }};

  verbs_["expect status"] = {1, 1, {}, [=, this](const Args& a) {
                               const std::string got = seenStatus();
                               expectation(got == a[0], "status " + quotedText(a[0]),
                                           quotedText(got));
                             }};
  // The status counts as seen even when the text is not found in it, so a failure is then reported
  // once, as an unmet expectation.
  verbs_["expect status-has"] = {1, 1, {}, [=, this](const Args& a) {
                                   const std::string got = seenStatus();
                                   expectation(got.find(a[0]) != std::string::npos,
                                               "status containing " + quotedText(a[0]),
                                               quotedText(got));
                                 }};
  verbs_["expect messages"] = {0, kAny, {}, [=, this](const Args& a) {
                                 std::vector<std::string> got;
                                 for (const auto& m : engine().statusHistory()) {
                                   got.push_back(utf8(m));
                                   // Messages from the history also count as looked at, so a
                                   // failure among them needs no `expect status` besides.
                                   failures_->seen(got.back());
                                 }
                                 // The history is emptied whether or not the expectation holds, so
                                 // the next `expect messages` covers just what has come since.
                                 // Without arguments it expects silence.
                                 engine().clearStatusHistory();
                                 expectation(got == a, "messages " + joined(a),
                                             got.empty() ? "none" : joined(got));
                               }};
  verbs_["expect value"] = {3, 3, {}, [=, this](const Args& a) {
                              // Uses object(), not field(), so that the text of a box can be
                              // checked as well.
                              if (host::UiObject* o = object(a[0], a[1])) {
                                const std::string got = utf8(o->field.text);
                                expectation(got == a[2], "value " + quotedText(a[2]),
                                            quotedText(got));
                              }
                            }};
  verbs_["expect selection"] = {3, 3, {}, [=, this](const Args& a) {
                                  if (host::UiObject* o = field(a[0], a[1])) {
                                    const std::string got = utf8(o->field.selectedText());
                                    expectation(got == a[2], "selection " + quotedText(a[2]),
                                                quotedText(got));
                                  }
                                }};
  verbs_["expect caret"] = {3, 3, {{2, 0, kMaxCount}}, [=, this](const Args& a) {
                              if (host::UiObject* o = field(a[0], a[1])) {
                                const auto got = static_cast<long long>(o->field.caret);
                                expectation(got == n(a[2]), "caret " + a[2], std::to_string(got));
                              }
                            }};
  verbs_["expect active"] = {1, 1, {}, [=, this](const Args& a) {
                               auto active = engine().activeForm();
                               const std::string got = active ? active->name() : "no form";
                               auto wanted = form(a[0]);
                               // The test of `wanted` keeps the expectation from passing when the
                               // named form is not open and no form is active, as two null
                               // pointers would compare equal.
                               expectation(wanted && wanted == active, "active form " + a[0], got);
                             }};
  verbs_["expect forms"] = {0, kAny, {}, [=, this](const Args& a) {
                              // The names are compared as the engine lists them, in its order,
                              // without the translation of "checker" that form() makes.
                              const auto got = engine().enumformnames();
                              expectation(got == a, "forms " + joined(a), joined(got));
                            }};
  verbs_["expect box"] = {2, 2, {}, [=, this](const Args& a) {
                            // The boxes are copied before the engine's list is cleared. Clearing
                            // happens whatever the outcome, so the next check sees newer boxes
                            // only. Exactly one box must have appeared: two fail even if one of
                            // them matches, and the message then gives their number.
                            const auto boxes = engine().infoBoxes();
                            engine().clearInfoBoxes();
                            std::string got = std::to_string(boxes.size()) + " boxes";
                            if (boxes.size() == 1) {
                              got = "box " + quotedText(utf8(boxes[0].title)) + " " +
                                    quotedText(utf8(boxes[0].text));
                            }
                            expectation(boxes.size() == 1 && utf8(boxes[0].title) == a[0] &&
                                            utf8(boxes[0].text) == a[1],
                                        "box " + quotedText(a[0]) + " " + quotedText(a[1]), got);
                          }};
  verbs_["expect nobox"] = {0, 0, {}, [=, this](const Args&) {
                              // The count is taken before the list is cleared. A box that makes
                              // this expectation fail is thereby used up and does not disturb the
                              // next one.
                              const auto count = engine().infoBoxes().size();
                              engine().clearInfoBoxes();
                              expectation(count == 0, "no box", std::to_string(count) + " boxes");
                            }};
  // Nothing is cleared here, in contrast to the checks of boxes and messages, so asking twice in a
  // row gives the same count.
  verbs_["expect beeps"] = {1, 1, {{0, 0, kMaxCount}}, [=, this](const Args& a) {
                              expectation(engine().beeps() == n(a[0]), "beeps " + a[0],
                                          std::to_string(engine().beeps()));
                            }};
  verbs_["expect paused"] = {1, 1, {{0, 0, kMaxCount}}, [=, this](const Args& a) {
                               const int got = engine().pausedInLastAction();
                               expectation(got == n(a[0]), "paused " + a[0] + " ms",
                                           std::to_string(got) + " ms");
                             }};
  verbs_["expect state"] = {
      2, 2, {}, [this](const Args& a) {
        // A checker that is not open is an unmet expectation and the play goes on; a variable it
        // does not know is a mistake in the scenario and stops it.
        if (!form(checker::kCheckerFormName)) {
          expectation(false, "state " + a[0] + " " + quotedText(a[1]), "no checker open");
          return;
        }
        const auto got = stateValue(a[0]);
        if (!got) {
          error("unknown state variable " + a[0]);
          return;
        }
        expectation(*got == a[1], "state " + a[0] + " " + quotedText(a[1]), quotedText(*got));
      }};
  verbs_["expect custom"] = {1, 1, {}, [this](const Args& a) {
                               expectation(customHolds(a[0]),
                                           "custom.db holding " + quotedText(a[0]), "no such row");
                             }};
  verbs_["expect nocustom"] = {1, 1, {}, [this](const Args& a) {
                                 expectation(!customHolds(a[0]),
                                             "custom.db without " + quotedText(a[0]), "a row");
                               }};
  // Arguments 0 and 1 name the form and the object, so the limits begin at index 2: x, y, width
  // and height.
  const std::vector<Number> twips = {{2, 0, host::kMaxTwips},
                                     {3, 0, host::kMaxTwips},
                                     {4, 0, host::kMaxTwips},
                                     {5, 0, host::kMaxTwips}};
  verbs_["expect geometry"] = {6, 6, twips, [=, this](const Args& a) {
                                 host::Geometry got;
                                 // The word "window" is taken before the objects are searched, so
                                 // an object of that name cannot be measured with this verb.
                                 if (a[1] == "window") {
                                   auto f = openForm(a[0]);
                                   if (!f) return;
                                   got = f->window();
                                 } else if (host::UiObject* o = object(a[0], a[1])) {
                                   got = o->geometry();
                                 } else {
                                   return;
                                 }
                                 const host::Geometry wanted{n(a[2]), n(a[3]), n(a[4]), n(a[5])};
                                 auto show = [](const host::Geometry& g) {
                                   return std::to_string(g.x) + " " + std::to_string(g.y) + " " +
                                          std::to_string(g.width) + " " + std::to_string(g.height);
                                 };
                                 expectation(got == wanted, "geometry " + show(wanted), show(got));
                               }};
  verbs_["expect title"] = {2, 2, {}, [this](const Args& a) {
                              auto f = openForm(a[0]);
                              if (!f) return;
                              const std::string got = utf8(f->title());
                              expectation(got == a[1], "title " + quotedText(a[1]),
                                          quotedText(got));
                            }};
  verbs_["expect visible"] = {3, 3, {}, [this](const Args& a) {
                                // The verb table checks numbers alone, so the word is checked
                                // here: a "yes" is reported as a mistake in the scenario and not
                                // as a mismatch.
                                if (a[2] != "true" && a[2] != "false") {
                                  error("expect visible takes true or false");
                                  return;
                                }
                                if (host::UiObject* o = object(a[0], a[1])) {
                                  const std::string got = o->visible() ? "true" : "false";
                                  expectation(got == a[2], "visible " + a[2], got);
                                }
                              }};
}

}  // namespace lexivet::scenario
