// Forms over tables without windows: which record the fields show, and when and how what was
// typed there reaches the table.
#include "host/record_binding.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bound_field.h"
#include "host/host.h"
#include "host/host_path.h"
#include "host/refusal_words.h"
#include "host/virtual_keys.h"
#include "host/workspace_forms.h"
#include "run_process.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

class RecordBindingTest : public ::testing::Test {
 protected:
  RecordBindingTest() : host_(frontEnd_, HostSettings{dir_.path() / "private", 768}) {
    EXPECT_TRUE(host_.tables().writeTable(
        hostPathOf(dir_.path() / "people.db"), {"Id", "Name", "Note"},
        {{U"1", U"Ada", U""}, {U"2", U"Grace", U"one"}, {U"3", U"Alan", U""}}, "Id", "create"));
  }

  // A form beside the table, naming it bare.
  // `workspace`: bound as a workspace binds it, its record locked at the first keystroke.
  Form& openForm(std::vector<ObjectDefinition> objects = {testing::boundField("id", "Id"),
                                                          testing::boundField("name", "Name"),
                                                          testing::boundField("note", "Note",
                                                                              true)},
                 WorkspaceForms* workspace = nullptr) {
    FormDefinition d;
    d.name = "People";
    d.table = "people";
    d.objects = std::move(objects);
    form_ = host_.openForm(d, hostPathOf(dir_.path() / "people.lxf"));
    if (workspace != nullptr) {
      binding_ = nullptr;
      bound_ = workspace->bind(*form_);
      return *form_;
    }
    binding_ = std::make_unique<RecordBinding>(host_.forms(), host_.tables(), *form_);
    bound_ = binding_.get();
    return *form_;
  }

  Text shown(std::string_view field) { return form_->object(field)->field.text; }

  void typeInto(std::string_view field, std::u32string_view keys) {
    host_.forms().beginEdit(*form_);
    host_.forms().userClick(*form_, *form_->object(field));
    for (char32_t c : keys) host_.forms().userKey(keyTyping(c));
  }

  std::optional<Text> stored(std::u32string_view id, std::string_view column) {
    Cursor c;
    if (!c.open(host_.tables(), hostPathOf(dir_.path() / "people.db")) || !c.qlocate(id)) {
      return std::nullopt;
    }
    return c.field(column);
  }

  lexivet::testing::TempDir dir_;
  SilentFrontEnd frontEnd_;
  Host host_;
  std::shared_ptr<Form> form_;
  std::unique_ptr<RecordBinding> binding_;
  RecordBinding* bound_ = nullptr;
};

TEST_F(RecordBindingTest, ShowsOneRecordAtATimeInTableOrder) {
  openForm();
  EXPECT_EQ(shown("name"), U"Ada");
  struct Step {
    RecordMove move;
    bool moves;
    std::u32string_view name;
    std::size_t number;
  };
  const std::vector<Step> steps = {
      {RecordMove::Prior, false, U"Ada", 1},  {RecordMove::Next, true, U"Grace", 2},
      {RecordMove::Last, true, U"Alan", 3},   {RecordMove::Next, false, U"Alan", 3},
      {RecordMove::Prior, true, U"Grace", 2}, {RecordMove::First, true, U"Ada", 1},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(binding_->move(step.move), step.moves);
    EXPECT_EQ(shown("name"), step.name);
    EXPECT_EQ(binding_->recordNumber(), step.number);
  }
  EXPECT_EQ(binding_->recordCount(), 3u);
}

// The moves that would show another record, as F, P, N and L, for greying the others out.
std::string possibleMoves(const RecordBinding& binding) {
  std::string moves;
  for (const auto& [move, letter] : {std::pair{RecordMove::First, 'F'},
                                     {RecordMove::Prior, 'P'},
                                     {RecordMove::Next, 'N'},
                                     {RecordMove::Last, 'L'}}) {
    moves += binding.canMove(move) ? letter : '-';
  }
  return moves;
}

TEST_F(RecordBindingTest, OnlyTheMovesThatShowAnotherRecordCanBeMade) {
  openForm();
  EXPECT_EQ(possibleMoves(*binding_), "--NL");
  binding_->move(RecordMove::Next);
  EXPECT_EQ(possibleMoves(*binding_), "FPNL");
  binding_->move(RecordMove::Last);
  EXPECT_EQ(possibleMoves(*binding_), "FP--");
  // A new record stands after the last: every move but Next leaves it.
  ASSERT_TRUE(binding_->newRecord());
  EXPECT_EQ(possibleMoves(*binding_), "FP-L");
  EXPECT_FALSE(binding_->move(RecordMove::Next));
  EXPECT_TRUE(binding_->move(RecordMove::Last));

  EXPECT_TRUE(
      host_.tables().writeTable(hostPathOf(dir_.path() / "empty.db"), {"Id"}, {}, "Id", "create"));
  FormDefinition d;
  d.name = "Empty";
  d.table = "empty";
  d.objects = {testing::boundField("id", "Id")};
  auto form = host_.openForm(d, hostPathOf(dir_.path() / "empty.lxf"));
  EXPECT_EQ(possibleMoves(RecordBinding(host_.forms(), host_.tables(), *form)), "----");
  d.table = "missing";
  auto orphan = host_.openForm(d, hostPathOf(dir_.path() / "missing.lxf"));
  EXPECT_EQ(possibleMoves(RecordBinding(host_.forms(), host_.tables(), *orphan)), "----");
}

TEST_F(RecordBindingTest, LeavingARecordPostsOnlyWhatChanged) {
  openForm();
  typeInto("name", U" Lovelace");
  ASSERT_TRUE(binding_->hasChanges());
  // Someone else's change to another column of the same row survives the post.
  {
    Cursor other;
    ASSERT_TRUE(other.open(host_.tables(), hostPathOf(dir_.path() / "people.db")));
    ASSERT_TRUE(other.edit() && other.qlocate(U"1") && other.setField("Note", U"kept") &&
                other.postrecord());
  }
  EXPECT_TRUE(binding_->move(RecordMove::Next));
  EXPECT_EQ(stored(U"1", "Name"), U"Ada Lovelace");
  EXPECT_EQ(stored(U"1", "Note"), U"kept");
  EXPECT_FALSE(binding_->hasChanges());
}

TEST_F(RecordBindingTest, LineBreaksGoToTheTableAsTheyAre) {
  openForm();
  typeInto("note", U"a");
  host_.forms().userKey(*keyNamed("Enter"));
  for (char32_t c : std::u32string_view(U"b")) host_.forms().userKey(keyTyping(c));
  ASSERT_TRUE(host_.forms().setSelectedtext(*form_, *form_->object("note"), U"\r\nc"));
  ASSERT_TRUE(binding_->post());
  EXPECT_EQ(stored(U"1", "Note"), U"a\nb\r\nc");
}

TEST_F(RecordBindingTest, ARefusedValueStaysInTheFieldAndTheRecordStays) {
  openForm();
  host_.forms().beginEdit(*form_);
  host_.forms().setValue(*form_, *form_->object("id"), U"2");  // the next record's key
  typeInto("name", U"!");

  EXPECT_FALSE(binding_->move(RecordMove::Next));
  // Named by the table's field, as the form gives it no label.
  EXPECT_EQ(host_.forms().statusLine(), U"Id 2 is already used");
  EXPECT_EQ(shown("id"), U"2");
  EXPECT_EQ(shown("name"), U"Ada!");
  EXPECT_EQ(binding_->recordNumber(), 1u);
  EXPECT_TRUE(binding_->hasChanges());
  EXPECT_FALSE(binding_->endEdit());
  EXPECT_TRUE(form_->editMode());

  host_.forms().setValue(*form_, *form_->object("id"), U"4");
  EXPECT_TRUE(binding_->move(RecordMove::Next));
  EXPECT_EQ(stored(U"4", "Name"), U"Ada!");
  EXPECT_EQ(shown("name"), U"Grace");
  // Posted, the refusal no longer holds.
  EXPECT_EQ(host_.forms().statusLine(), U"");
}

TEST_F(RecordBindingTest, DiscardingShowsTheRecordAsTheTableHasIt) {
  openForm();
  typeInto("name", U"xyz");
  binding_->revert();
  EXPECT_EQ(shown("name"), U"Ada");
  EXPECT_FALSE(binding_->hasChanges());
  EXPECT_TRUE(binding_->endEdit());
  EXPECT_FALSE(form_->editMode());
}

TEST_F(RecordBindingTest, AColumnTheTableLacksIsReportedAndLeftUnbound) {
  openForm({testing::boundField("name", "Name"), testing::boundField("age", "Age")});
  EXPECT_EQ(host_.forms().statusLine(),
            text("open People.age: no field Age in " + toUtf8(hostPathOf(dir_.path() / "people"))));
  EXPECT_EQ(shown("name"), U"Ada");
}

TEST(TablePath, ABareNameLiesBesideTheFormFile) {
  struct Case {
    std::string table;
    std::u32string_view expected;
  };
  const std::vector<Case> cases = {
      {"people", U"\\ws\\forms\\people"},
      {"\\data\\people", U"\\data\\people"},
      {":PRIV:people", U":PRIV:people"},
      {":priv:people", U":priv:people"},  // the alias in any letter case
      {"C:\\data\\people", U"C:\\data\\people"},
  };
  for (const Case& c : cases) {
    FormDefinition d;
    d.name = "F";
    d.table = c.table;
    const Form form(d, U"\\ws\\forms\\f.lxf");
    EXPECT_EQ(tablePathOf(form), c.expected) << c.table;
  }
}

TEST_F(RecordBindingTest, AWorkspaceOpensItsFormsInNameOrderEachOverItsTable) {
  for (const char* name : {"b_people", "a_people"}) {
    FormDefinition d;
    d.name = name;
    d.table = "people";
    d.objects = {testing::boundField("name", "Name")};
    std::ofstream(dir_.path() / (std::string(name) + ".lxf")) << formFileText(d);
  }
  WorkspaceForms workspace(host_);
  ASSERT_TRUE(workspace.open(dir_.path()));
  EXPECT_EQ(host_.forms().enumformnames(), (std::vector<std::string>{"b_people", "a_people"}));
  ASSERT_NE(workspace.frontmost(), nullptr);
  EXPECT_EQ(workspace.frontmost()->form().name(), "b_people");

  Form& front = workspace.frontmost()->form();
  host_.forms().beginEdit(front);
  host_.forms().setValue(front, *front.object("name"), U"Ada B.");
  host_.forms().closeForm(front);
  EXPECT_EQ(stored(U"1", "Name"), U"Ada B.") << "closing did not post";
  EXPECT_EQ(workspace.frontmost()->form().name(), "a_people");
}

// Another program (SQLite's own shell) writes the record the form shows: before the first
// keystroke, which reads it again, or between that and the post, which writes only the record
// as shown. Nothing it wrote is written over.
class RecordWrittenElsewhere : public RecordBindingTest {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists("/usr/bin/sqlite3")) GTEST_SKIP() << "no sqlite3 shell";
    openForm({testing::boundField("id", "Id"), testing::boundField("name", "Name"),
              testing::boundField("note", "Note", true)},
             &workspace_);
  }
  void elsewhere(const std::string& sql) {
    auto shell = testing::startProcess("/usr/bin/sqlite3",
                                       {(dir_.path() / "people.db").string(), sql}, dir_.path());
    ASSERT_TRUE(shell.wait());
    ASSERT_EQ(shell.status(), 0) << testing::fileContents(shell.errFile());
  }
  Text status() { return host_.forms().statusLine(); }
  WorkspaceForms workspace_{host_};
};

TEST_F(RecordWrittenElsewhere, AChangedRecordIsShownAsItIsNowAndNothingOfItWrittenOver) {
  struct Case {
    const char* name;
    bool typedFirst;  // the form's change began before the other program's
    std::string sql;
    bool refused;                     // the typing was not applied
    std::u32string_view name_, note;  // then shown and stored
  };
  const std::vector<Case> cases = {
      {"before the first keystroke", false, "UPDATE records SET Note = 'by the shell'", true,
       U"Ada", U"by the shell"},
      {"the same field, before the post", true, "UPDATE records SET Name = 'Ada King'", true,
       U"Ada King", U""},
      // Only the fields the form changed are compared, and written.
      {"another field, before the post", true, "UPDATE records SET Note = 'by the shell'", false,
       U"Adax", U"by the shell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    elsewhere("UPDATE records SET Name = 'Ada', Note = '' WHERE Id = '1'");
    bound_->revert();
    host_.forms().message(U"");
    if (c.typedFirst) {
      typeInto("name", U"x");
      ASSERT_EQ(shown("name"), U"Adax");
      elsewhere(c.sql + " WHERE Id = '1'");
      EXPECT_EQ(bool(bound_->post()), !c.refused);
    } else {
      elsewhere(c.sql + " WHERE Id = '1'");
      typeInto("name", U"x");
    }
    EXPECT_EQ(status(), c.refused ? text(kChangedElsewhere) : Text{});
    EXPECT_EQ(shown("name"), c.name_);
    EXPECT_EQ(shown("note"), c.note);
    EXPECT_FALSE(bound_->hasChanges());
    EXPECT_EQ(stored(U"1", "Name"), Text(c.name_));
    EXPECT_EQ(stored(U"1", "Note"), Text(c.note));
    // Typed again, over what is there now, the change goes in.
    typeInto("name", U"!");
    ASSERT_TRUE(bound_->post());
    EXPECT_EQ(stored(U"1", "Name"), Text(c.name_) + U"!");
    EXPECT_EQ(stored(U"1", "Note"), Text(c.note));
  }
}

TEST_F(RecordWrittenElsewhere, ADeletedRecordIsAddedAgainOrDiscardedAsChosen) {
  struct Case {
    const char* name;
    bool typedFirst;
    bool addAgain;
    std::u32string_view added;  // the name stored again
  };
  const std::vector<Case> cases = {
      {"before the first keystroke, added again", false, true, U"Ada"},
      {"before the post, added again", true, true, U"Adax"},
      {"before the post, discarded", true, false, U""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    elsewhere(
        "DELETE FROM records WHERE Id = '1'; "
        "INSERT INTO records (rowid, Id, Name, Note) VALUES (1, '1', 'Ada', '')");
    ASSERT_TRUE(bound_->goTo(1));
    if (c.typedFirst) typeInto("name", U"x");
    elsewhere("DELETE FROM records WHERE Id = '1'");
    if (c.typedFirst) {
      EXPECT_FALSE(bound_->post());
    } else {
      typeInto("name", U"x");
    }
    EXPECT_EQ(status(), text(kDeletedElsewhere));
    EXPECT_TRUE(bound_->isDeletedElsewhere());
    EXPECT_EQ(shown("name"), c.typedFirst ? U"Adax" : U"Ada");
    // Leaving it never adds it back unasked.
    EXPECT_FALSE(bound_->move(RecordMove::Next));
    EXPECT_FALSE(stored(U"1", "Name"));
    if (c.addAgain) {
      ASSERT_TRUE(bound_->addAgain()) << toUtf8(status());
      EXPECT_EQ(stored(U"1", "Name"), Text(c.added));
      EXPECT_FALSE(bound_->isDeletedElsewhere());
      EXPECT_EQ(bound_->recordCount(), 3U);
    } else {
      bound_->revert();
      EXPECT_FALSE(stored(U"1", "Name"));
      EXPECT_EQ(shown("name"), U"Grace");
      EXPECT_EQ(bound_->recordCount(), 2U);
    }
  }
}

}  // namespace
}  // namespace lexivet::host
