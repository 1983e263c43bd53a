// The record commands on a form over a table, without windows: new, delete, find, go to, and a
// refusal in the words of the person at the desktop.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "bound_field.h"
#include "host/field_labels.h"
#include "host/host.h"
#include "host/host_path.h"
#include "host/record_binding.h"
#include "host/refusal_words.h"
#include "host/table_file.h"
#include "host/virtual_keys.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

// A box bound to no column. Named <field>_label it gives that field its caption; under another
// name it is just an object that can hold the focus.
ObjectDefinition caption(const std::string& name, std::u32string_view text) {
  ObjectDefinition o;
  o.name = name;
  o.cls = ObjectClass::Box;
  o.geometry = {0, 0, 1500, 300};
  o.text = Text(text);
  return o;
}

// Standard error's text while it lives.
class CapturedErrors {
 public:
  // rdbuf(new) returns the buffer it replaces, so one call both redirects the stream and keeps
  // what the destructor needs. text_ must be declared before old_, as it has to exist by then.
  CapturedErrors() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
  // Without this std::cerr would go on writing to a buffer destroyed along with text_.
  ~CapturedErrors() { std::cerr.rdbuf(old_); }
  // A copy would put the old buffer back a second time, perhaps while another capture is running.
  CapturedErrors(const CapturedErrors&) = delete;
  CapturedErrors& operator=(const CapturedErrors&) = delete;
  [[nodiscard]] std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

// A form already open over five records, the first one showing. The keys 1 to 5 equal the record
// numbers until a test deletes or adds a record, so a key in the id field also tells which record
// is shown.
class RecordCommands : public ::testing::Test {
 protected:
  RecordCommands() : host_(frontEnd_, HostSettings{dir_.path() / "private", 768}) {
    EXPECT_TRUE(host_.tables().writeTable(hostPathOf(table()), {"Id", "Name"},
                                          {{U"1", U"Ada Lovelace"},
                                           {U"2", U"Grace Hopper"},
                                           {U"3", U"Alan Turing"},
                                           {U"4", U"Ren\u00E9e Dupont"},
                                           {U"5", U"STRASSE 9"}},
                                          "Id", "create"));
    FormDefinition d;
    d.name = "People";
    d.title = U"People";
    d.table = "people";
    d.objects = {testing::boundField("id", "Id"), testing::boundField("name", "Name"),
                 caption("name_label", U"Name:")};
    // Refusals about Id therefore begin "Person number", while the name field gets its words from
    // the box name_label, without the colon.
    d.objects[0].label = U"Person number";
    form_ = host_.openForm(d, hostPathOf(dir_.path() / "people.lxf"));
    binding_ = std::make_unique<RecordBinding>(host_.forms(), host_.tables(), *form_);
  }

  [[nodiscard]] std::filesystem::path table() const { return dir_.path() / "people.db"; }
  Text shown(std::string_view field) { return form_->object(field)->field.text; }
  [[nodiscard]] Text status() { return host_.forms().statusLine(); }
  // Sets the value without typing and without turning edit mode on: on an existing record the
  // tests call beginEdit() first, while newRecord() turns it on itself.
  void put(std::string_view field, std::u32string_view value) {
    host_.forms().setValue(*form_, *form_->object(field), value);
  }
  // The click moves the focus, which decides the field that find() searches.
  void caretIn(std::string_view field) { host_.forms().userClick(*form_, *form_->object(field)); }

  // Opens the table afresh, so the answer never comes from the form's fields. nullopt means that
  // no record has the key or that the table did not open.
  std::optional<Text> stored(std::u32string_view id, std::string_view column) {
    Cursor c;
    if (!c.open(host_.tables(), hostPathOf(table())) || !c.qlocate(id)) return std::nullopt;
    return c.field(column);
  }

  // host_ is built from the two members above it, and binding_ goes before the form and host it
  // works on.
  lexivet::testing::TempDir dir_;
  SilentFrontEnd frontEnd_;
  Host host_;
  std::shared_ptr<Form> form_;
  std::unique_ptr<RecordBinding> binding_;
};

TEST_F(RecordCommands, ANewRecordGoesInOnceSomethingTypedThereIsPosted) {
  ASSERT_TRUE(binding_->move(RecordMove::Next));
  ASSERT_TRUE(binding_->newRecord());
  EXPECT_TRUE(binding_->isNew());
  EXPECT_TRUE(form_->editMode());
  EXPECT_EQ(shown("id"), U"");
  EXPECT_EQ(shown("name"), U"");
  // Until it is posted a new record is numbered one past the count but not counted itself: number
  // 6 of 5.
  EXPECT_EQ(binding_->recordNumber(), 6u);
  EXPECT_EQ(binding_->recordCount(), 5u);

  put("id", U"6");
  put("name", U"Mary Somerville");
  // Moving away posts the new record, which becomes the sixth, so Prior shows the fifth.
  ASSERT_TRUE(binding_->move(RecordMove::Prior));
  EXPECT_EQ(stored(U"6", "Name"), U"Mary Somerville");
  EXPECT_FALSE(binding_->isNew());
  EXPECT_EQ(binding_->recordCount(), 6u);
  EXPECT_EQ(shown("id"), U"5") << "the new record stands after the last";
}

TEST_F(RecordCommands, ANewRecordLeftEmptyGoes) {
  struct Case {
    const char* how;
    std::function<bool(RecordBinding&)> leave;
    bool leaves;
    std::u32string_view id;  // shown afterwards
  };
  // Each way of leaving is tried on a new record with nothing typed in it, so none may add a row.
  // Next is the one that cannot leave, as nothing comes after a new record.
  const std::vector<Case> cases = {
      {"first", [](RecordBinding& b) { return b.move(RecordMove::First); }, true, U"1"},
      {"prior", [](RecordBinding& b) { return b.move(RecordMove::Prior); }, true, U"5"},
      {"last", [](RecordBinding& b) { return b.move(RecordMove::Last); }, true, U"5"},
      {"next", [](RecordBinding& b) { return b.move(RecordMove::Next); }, false, U""},
      // Discard, edit mode off and delete go back to the record shown before.
      {"discard", [](RecordBinding& b) { return b.revert(), true; }, true, U"2"},
      {"edit mode off", [](RecordBinding& b) { return b.endEdit(); }, true, U"2"},
      {"delete", [](RecordBinding& b) { return b.deleteRecord(); }, true, U"2"},
  };
  for (const Case& c : cases) {
    // Fixes the record that discard, edit mode off and delete must come back to, whatever the case
    // before left showing.
    ASSERT_TRUE(binding_->goTo(2));
    ASSERT_TRUE(binding_->newRecord());
    // With nothing typed in it, deleting the new record would lose nothing.
    EXPECT_FALSE(binding_->deleteLosesData());
    EXPECT_EQ(c.leave(*binding_), c.leaves) << c.how;
    EXPECT_EQ(binding_->isNew(), !c.leaves) << c.how;
    EXPECT_EQ(shown("id"), c.id) << c.how;
    EXPECT_EQ(binding_->recordCount(), 5u) << c.how;
    // After Next the new record is still there: it is dropped so that the next case starts from an
    // existing one.
    if (binding_->isNew()) binding_->revert();
  }
}

TEST_F(RecordCommands, ANewRecordWithoutItsKeyIsRefusedInPlainWordsAndStays) {
  ASSERT_TRUE(binding_->newRecord());
  put("name", U"Mary Somerville");
  // The refusal is told twice: the status line has it in the form's words, standard error in
  // SQLite's own.
  const CapturedErrors errors;
  EXPECT_FALSE(binding_->move(RecordMove::First));
  EXPECT_EQ(status(), U"Person number must be filled in");
  EXPECT_NE(errors.text().find("NOT NULL constraint failed: records.Id"), std::string::npos)
      << errors.text();
  EXPECT_TRUE(binding_->isNew());
  EXPECT_EQ(shown("name"), U"Mary Somerville");

  // The refused record was kept, so adding the key is enough for it to post with the name typed
  // before.
  put("id", U"6");
  EXPECT_TRUE(binding_->move(RecordMove::First));
  EXPECT_EQ(stored(U"6", "Name"), U"Mary Somerville");
}

TEST_F(RecordCommands, ADuplicateKeyIsNamedByItsLabelAndValue) {
  host_.forms().beginEdit(*form_);
  // Alan's key, put into the first record. The refusal quotes the value typed, 3, and not the key
  // 1 that the table still holds.
  put("id", U"3");
  const CapturedErrors errors;
  EXPECT_FALSE(binding_->move(RecordMove::Next));
  EXPECT_EQ(status(), U"Person number 3 is already used");
  EXPECT_NE(errors.text().find("UNIQUE constraint failed: records.Id"), std::string::npos)
      << errors.text();
  EXPECT_EQ(shown("id"), U"3");
  EXPECT_EQ(binding_->recordNumber(), 1u);
}

TEST_F(RecordCommands, AReadOnlyTableRefusesEveryChangeInPlainWords) {
  namespace fs = std::filesystem;
  // Changed only now, after the fixture has written the table and opened the form, so the binding
  // already shows a record when its changes are refused.
  fs::permissions(table(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const Text said = U"The table people is read only: nothing in it can be changed";
  const CapturedErrors errors;

  EXPECT_FALSE(binding_->newRecord());
  EXPECT_EQ(status(), said);
  EXPECT_FALSE(binding_->deleteLosesData() && binding_->deleteRecord());
  EXPECT_EQ(status(), said);
  EXPECT_EQ(stored(U"1", "Name"), U"Ada Lovelace");

  host_.forms().beginEdit(*form_);
  put("name", U"Ada");
  // Clears the status line, which still holds the same words from the refusals above, so that the
  // next check can only pass on a new message.
  host_.forms().message(U"");
  EXPECT_FALSE(binding_->move(RecordMove::Next));
  EXPECT_EQ(status(), said);
  // The refused change stays in the form, as it does after a refused key.
  EXPECT_TRUE(binding_->hasChanges());
  EXPECT_NE(errors.text().find("the table is read only"), std::string::npos) << errors.text();
}

TEST_F(RecordCommands, DeletingShowsTheNextRecordElseThePriorElseNone) {
  struct Step {
    std::size_t at;             // the record deleted
    std::u32string_view gone;   // its key
    std::u32string_view shown;  // the record shown afterwards
  };
  // Record numbers close up after each deletion. Without key 2 the keys are 1, 3, 4, 5, so record
  // 4 is key 5, the last, and its prior, 4, is shown. Of 1, 3, 4 the first goes and 3 follows; of
  // 3, 4 the second goes and 3 is shown again; then none is left and the field is empty.
  const std::vector<Step> steps = {
      {2, U"2", U"3"}, {4, U"5", U"4"}, {1, U"1", U"3"}, {2, U"4", U"3"}, {1, U"3", U""}};
  std::size_t left = 5;
  for (const Step& step : steps) {
    ASSERT_TRUE(binding_->goTo(step.at));
    EXPECT_TRUE(binding_->deleteLosesData());
    EXPECT_TRUE(binding_->deleteRecord());
    EXPECT_EQ(stored(step.gone, "Name"), std::nullopt);
    EXPECT_EQ(shown("id"), step.shown);
    // EXPECT_EQ evaluates its arguments once, so left drops by exactly one at each step.
    EXPECT_EQ(binding_->recordCount(), --left);
  }
  // An empty table has nothing to lose, and deleting from it is refused with a message.
  EXPECT_FALSE(binding_->deleteLosesData());
  EXPECT_FALSE(binding_->deleteRecord());
  EXPECT_EQ(status(), U"There is no record to delete");
}

TEST_F(RecordCommands, DeletingTakesTheRecordsUnpostedChangesWithIt) {
  host_.forms().beginEdit(*form_);
  put("id", U"2");  // would be refused as a duplicate
  // Deleting must not post first, as moving does: key 2 is taken, and the refusal would stop the
  // deletion.
  EXPECT_TRUE(binding_->deleteRecord());
  EXPECT_EQ(stored(U"1", "Name"), std::nullopt);
  // The record deleted is the one shown, found by its stored key 1. Going by the 2 in the field
  // would have taken Grace's.
  EXPECT_EQ(stored(U"2", "Name"), U"Grace Hopper");
  EXPECT_FALSE(binding_->hasChanges());
}

TEST_F(RecordCommands, FindGoesToTheNextRecordWhoseFieldHoldsTheValueWrappingRound) {
  caretIn("name");
  struct Step {
    std::u32string_view value;
    bool found;
    std::size_t record;  // shown afterwards
  };
  // Each search starts after the record the last one found and comes to the current record at the
  // end, so the order of the steps counts. From record 3, "lace" passes 4 and 5 and comes round to
  // 1. A value not found leaves the record as it was.
  const std::vector<Step> steps = {
      {U"an", true, 3},           // "Alan", passing over "Grace"
      {U"lace", true, 1},         // round past the last to "Ada Lovelace"
      {U"HOPPER", true, 2},       // letter case aside
      {U"e\u0301e", true, 4},     // "Renée" with a combining accent finds the composed one
      {U"stra\u00DFe", true, 5},  // full case folding: "STRASSE"
      {U"9", true, 5},            // only this record holds it: it stays
      {U"Curie", false, 5},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(binding_->find(step.value), step.found) << toUtf8(step.value);
    EXPECT_EQ(binding_->recordNumber(), step.record) << toUtf8(step.value);
  }
  // The value is quoted as it was given, and the field goes by its caption.
  EXPECT_EQ(status(), U"No record holds \"Curie\" in Name");
}

TEST_F(RecordCommands, FindLooksInTheFieldThatHoldsTheCaretAndPostsFirst) {
  caretIn("id");
  // Only the id field is searched, and the record with key 4 is Renée's.
  EXPECT_TRUE(binding_->find(U"4"));
  EXPECT_EQ(shown("name"), U"Ren\u00E9e Dupont");

  host_.forms().beginEdit(*form_);
  // find() leaves the record as a move does, so it must post first. The refusal stops the search
  // before it begins, and record 4 stays.
  put("id", U"1");  // refused: the first record's key
  EXPECT_FALSE(binding_->find(U"5"));
  EXPECT_EQ(status(), U"Person number 1 is already used");
  EXPECT_EQ(binding_->recordNumber(), 4u);
  // Drops the refused key, so that this form has nothing unposted while another opens over the
  // same table.
  binding_->revert();

  // A field over no table's field is no place to find in.
  FormDefinition d;
  d.name = "Loose";
  d.title = U"Loose";
  d.table = "people";
  // The caption comes first and so holds the focus when the form opens. The bound name field
  // beside it is not searched in its place.
  d.objects = {caption("hint", U"Find me"), testing::boundField("name", "Name")};
  auto loose = host_.openForm(d, hostPathOf(dir_.path() / "loose.lxf"));
  RecordBinding looseBinding(host_.forms(), host_.tables(), *loose);
  ASSERT_EQ(loose->focused(), loose->object("hint"));
  EXPECT_EQ(looseBinding.findField(), nullptr);
  EXPECT_FALSE(looseBinding.find(U"Ada"));
  EXPECT_EQ(status(), U"Put the caret in a field of Loose to find a value in it");
}

TEST_F(RecordCommands, GoToTakesARecordNumberFromOneToTheCount) {
  EXPECT_TRUE(binding_->goTo(3));
  EXPECT_EQ(shown("name"), U"Alan Turing");
  // The two numbers just outside 1 to 5. Neither is brought to the nearest record: the form stays
  // at 3.
  for (std::size_t wrong : {0u, 6u}) {
    EXPECT_FALSE(binding_->goTo(wrong));
    EXPECT_EQ(status(), U"There is no record " + text(std::to_string(wrong)) +
                            U": People has records 1 to 5");
    EXPECT_EQ(binding_->recordNumber(), 3u);
  }
}

TEST(FieldLabel, TheFormFilesLabelElseTheCaptionBesideItElseTheFieldsName) {
  struct Case {
    const char* what;
    std::u32string_view label;    // the field's own "label"
    std::u32string_view caption;  // the text of the box <field>_label; empty: no box
    std::string column;
    std::u32string_view expected;
  };
  // The first source that is not blank wins. "  Number: " loses its spaces and colon and gives
  // "Number"; ":" has nothing left after that and falls through to the column, CustomerNo; a field
  // without a column goes by its own name, number.
  const std::vector<Case> cases = {
      {"label", U"Customer number", U"Number", "CustomerNo", U"Customer number"},
      {"caption", U"", U"  Number: ", "CustomerNo", U"Number"},
      {"blank label", U"  ", U"Number", "CustomerNo", U"Number"},
      {"table's field", U"", U"", "CustomerNo", U"CustomerNo"},
      {"empty caption", U"", U":", "CustomerNo", U"CustomerNo"},
      {"own name", U"", U"", "", U"number"},
  };
  for (const Case& c : cases) {
    FormDefinition d;
    d.name = "F";
    d.objects = {testing::boundField("number", c.column)};
    d.objects[0].label = Text(c.label);
    // The field is called number: the box is matched to it whatever the letter case.
    if (!c.caption.empty()) d.objects.push_back(caption("Number_Label", c.caption));
    const Form form(d, U"\\ws\\f.lxf");
    EXPECT_EQ(fieldLabel(form, *form.object("number")), c.expected) << c.what;
    if (!c.column.empty()) {
      // Looking up by column gives the same label and also ignores letter case. A field bound to
      // no column cannot be found this way.
      EXPECT_EQ(columnLabel(form, "customerno"), c.expected) << c.what;
    }
  }
  const Form none(FormDefinition{}, U"\\ws\\f.lxf");
  EXPECT_EQ(columnLabel(none, "Phone"), U"Phone") << "a field the form does not show";
}

// Real refusals of SQLite's, each as the table engine's records table would give it.
class TableRefusals : public ::testing::Test {
 protected:
  // The two-column UNIQUE is there for a refusal that names more than one field, and the one row
  // gives the later inserts something to collide with.
  TableRefusals() {
    const std::string file = (dir_.path() / "t.db").string();
    sqlite3_open(file.c_str(), &db_);
    sqlite3_exec(db_,
                 "CREATE TABLE records (No TEXT PRIMARY KEY NOT NULL, Name TEXT, City TEXT, "
                 "UNIQUE (Name, City)); INSERT INTO records VALUES ('1', 'Ada', 'London')",
                 nullptr, nullptr, nullptr);
  }
  ~TableRefusals() override { sqlite3_close(db_); }

  // The refusal is read straight after the failing statement, as SQLite keeps an error on the
  // connection only until a later call replaces it. The path serves for the table's name in the
  // words, "people", and need not be the file in use.
  TableRefusal refusalAfter(sqlite3* db, const char* sql) {
    EXPECT_NE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    return refusalOf(db, "\\ws\\people");
  }

  lexivet::testing::TempDir dir_;
  sqlite3* db_ = nullptr;
};

TEST_F(TableRefusals, EachIsToldInPlainWords) {
  // The first function names a field and the second gives its value. Their made-up answers, "the
  // No" and "some City", show in the final sentence which of them supplied each word.
  const RecordWords record{
      [](std::string_view field) { return U"the " + text(field); },
      [](std::string_view field) { return field == "No" ? Text(U"1") : U"some " + text(field); }};
  struct Case {
    const char* sql;
    TableRefusal::Kind kind;
    std::vector<std::string> fields;
    std::string words;
  };
  // The first insert repeats key 1, the second repeats the pair Ada and London under a free key,
  // and the third gives no key at all.
  const std::vector<Case> cases = {
      {"INSERT INTO records VALUES ('1', 'Bea', 'Paris')",
       TableRefusal::Kind::Duplicate,
       {"No"},
       "the No 1 is already used"},
      {"INSERT INTO records VALUES ('2', 'Ada', 'London')",
       TableRefusal::Kind::Duplicate,
       {"Name", "City"},
       "the Name some Name with the City some City is already used"},
      {"INSERT INTO records (Name) VALUES ('Bea')",
       TableRefusal::Kind::Missing,
       {"No"},
       "the No must be filled in"},
  };
  for (const Case& c : cases) {
    const TableRefusal refusal = refusalAfter(db_, c.sql);
    EXPECT_EQ(refusal.kind, c.kind) << c.sql;
    EXPECT_EQ(refusal.fields, c.fields) << c.sql;
    EXPECT_EQ(refusalWords(refusal, record), c.words) << c.sql;
  }

  sqlite3* reader = nullptr;
  const std::string file = (dir_.path() / "t.db").string();
  sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr);
  // The statement itself is valid; it fails because this connection was opened for reading only.
  const TableRefusal readOnly = refusalAfter(reader, "DELETE FROM records");
  EXPECT_EQ(refusalWords(readOnly, record),
            "The table people is read only: nothing in it can be changed");

  // Another program's write lock, with no time to wait for it.
  sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  // The read-only connection has to go: through it the DELETE would be refused as read only, not
  // for the lock.
  sqlite3_close(reader);
  sqlite3_open(file.c_str(), &reader);
  const TableRefusal busy = refusalAfter(reader, "DELETE FROM records");
  EXPECT_EQ(refusalWords(busy, record),
            "Another program is using the table people. Try again in a moment.");
  // Ends the transaction that held the lock, so the next refusal comes from the page limit alone.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(reader);

  // A disk that fills up: the file may grow no further (the count stops at its size now).
  sqlite3_exec(db_, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
  // hex() writes two characters a byte, so the value is 200000 characters long, far more than the
  // pages already in the file can take.
  const TableRefusal full =
      refusalAfter(db_, "INSERT INTO records VALUES ('2', hex(zeroblob(100000)), '')");
  EXPECT_EQ(refusalWords(full, record), "The disk is full: the change to people was not saved");
}

TEST(RefusalWords, AnEmptyOrLongValueStillReads) {
  const RecordWords record{
      [](std::string_view) { return Text(U"Notes"); },
      [](std::string_view field) { return field == "Empty" ? Text{} : Text(60, U'x'); }};
  // An empty value would leave a gap in "Notes ... is already used", so it gets a sentence of its
  // own.
  EXPECT_EQ(refusalWords({TableRefusal::Kind::Duplicate, {"Empty"}, "\\ws\\t", {}}, record),
            "Another record already has an empty Notes");
  // The value has 60 characters: the first 40 are kept and an ellipsis stands for the rest.
  EXPECT_EQ(refusalWords({TableRefusal::Kind::Duplicate, {"Long"}, "\\ws\\t", {}}, record),
            "Notes " + std::string(40, 'x') + "… is already used");
  // A refusal of no known kind still names the table, by its file name without folder or
  // extension: "\ws\t.db" gives "t".
  EXPECT_EQ(refusalWords({TableRefusal::Kind::Other, {}, "\\ws\\t.db", {}}, record),
            "The table t did not take the change");
}

}  // namespace
}  // namespace lexivet::host
