// Forms over tables without windows: which record the fields show, and when and how what was
// typed there reaches the table.
#include "host/record_binding.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bound_field.h"
#include "host/host.h"
#include "host/host_path.h"
#include "host/virtual_keys.h"
#include "host/workspace_forms.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

// A table of three records keyed on Id, written anew for each test. A test calls openForm() before
// it uses shown(), typeInto() or binding_, as form_ and binding_ are null until then.
class RecordBindingTest : public ::testing::Test {
 protected:
  RecordBindingTest() : host_(frontEnd_, HostSettings{dir_.path() / "private", 768}) {
    EXPECT_TRUE(host_.tables().writeTable(
        hostPathOf(dir_.path() / "people.db"), {"Id", "Name", "Note"},
        {{U"1", U"Ada", U""}, {U"2", U"Grace", U"one"}, {U"3", U"Alan", U""}}, "Id", "create"));
  }

  // A form beside the table, naming it bare.
  Form& openForm(std::vector<ObjectDefinition> objects = {
                     testing::boundField("id", "Id"), testing::boundField("name", "Name"),
                     testing::boundField("note", "Note", true)}) {
    FormDefinition d;
    d.name = "People";
    d.table = "people";
    d.objects = std::move(objects);
    // No form file is written: its path only gives the folder where the bare name "people" is
    // looked up.
    form_ = host_.openForm(d, hostPathOf(dir_.path() / "people.lxf"));
    // The binding fills the fields as it is made, so the first record shows without any move.
    binding_ = std::make_unique<RecordBinding>(host_.forms(), host_.tables(), *form_);
    return *form_;
  }

  Text shown(std::string_view field) { return form_->object(field)->field.text; }

  // The click leaves the caret after the text already there, so typing " Lovelace" into "Ada"
  // gives "Ada Lovelace".
  void typeInto(std::string_view field, std::u32string_view keys) {
    host_.forms().beginEdit(*form_);
    host_.forms().userClick(*form_, *form_->object(field));
    for (char32_t c : keys) host_.forms().userKey(keyTyping(c));
  }

  // Reads through a cursor of its own, so it sees what was posted and not what the form shows. A
  // table that does not open and a key no record has both give nullopt.
  std::optional<Text> stored(std::u32string_view id, std::string_view column) {
    Cursor c;
    if (!c.open(host_.tables(), hostPathOf(dir_.path() / "people.db")) || !c.qlocate(id)) {
      return std::nullopt;
    }
    return c.field(column);
  }

  // The order of these members counts: the constructor builds host_ from dir_ and frontEnd_, and
  // binding_, made over the host and the form, is destroyed before them.
  lexivet::testing::TempDir dir_;
  SilentFrontEnd frontEnd_;
  Host host_;
  std::shared_ptr<Form> form_;
  std::unique_ptr<RecordBinding> binding_;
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
  // Each step starts where the one before ended, beginning at record 1. A move past either end
  // returns false and leaves the same record showing.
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
    // A move that cannot be made leaves a dash, so of three records the first gives "--NL", the
    // second "FPNL" and the last "FP--".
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
  // No such table was written. The form opens and takes a binding all the same, and like the empty
  // table it has no record to move to.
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
  // A post of the whole record would have put the form's own empty Note over "kept".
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
  // Enter gives a lone \n and the inserted text keeps its \r\n: neither is turned into the other
  // on its way to the table.
  EXPECT_EQ(stored(U"1", "Note"), U"a\nb\r\nc");
}

TEST_F(RecordBindingTest, ARefusedValueStaysInTheFieldAndTheRecordStays) {
  openForm();
  host_.forms().beginEdit(*form_);
  host_.forms().setValue(*form_, *form_->object("id"), U"2");  // the next record's key
  typeInto("name", U"!");

  // The move posts first. Key 2 is Grace's, so the table refuses the post and the form stays on
  // record 1 with both typed values.
  EXPECT_FALSE(binding_->move(RecordMove::Next));
  // Named by the table's field, as the form gives it no label.
  EXPECT_EQ(host_.forms().statusLine(), U"Id 2 is already used");
  EXPECT_EQ(shown("id"), U"2");
  EXPECT_EQ(shown("name"), U"Ada!");
  EXPECT_EQ(binding_->recordNumber(), 1u);
  EXPECT_TRUE(binding_->hasChanges());
  // Leaving edit mode posts as well, so the same refusal keeps it on.
  EXPECT_FALSE(binding_->endEdit());
  EXPECT_TRUE(form_->editMode());

  // Key 4 is free, so the same record now posts, its earlier "Ada!" included. Next still shows
  // Grace, though the key just posted is higher than hers.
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
  // After the revert nothing is left to post, so edit mode can end.
  EXPECT_TRUE(binding_->endEdit());
  EXPECT_FALSE(form_->editMode());
}

TEST_F(RecordBindingTest, AColumnTheTableLacksIsReportedAndLeftUnbound) {
  openForm({testing::boundField("name", "Name"), testing::boundField("age", "Age")});
  EXPECT_EQ(host_.forms().statusLine(),
            text("open People.age: no field Age in " + toUtf8(hostPathOf(dir_.path() / "people"))));
  // One field without its column does not keep the others from showing the record.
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
    // Only the form's definition and path are needed, no host. "people" takes the folder of
    // "\ws\forms\f.lxf", while a name with a folder, alias or drive of its own stays as written.
    EXPECT_EQ(tablePathOf(form), c.expected) << c.table;
  }
}

TEST_F(RecordBindingTest, AWorkspaceOpensItsFormsInNameOrderEachOverItsTable) {
  // Written in the reverse of name order, so that the order of creation cannot pass for it.
  for (const char* name : {"b_people", "a_people"}) {
    FormDefinition d;
    d.name = name;
    d.table = "people";
    d.objects = {testing::boundField("name", "Name")};
    std::ofstream(dir_.path() / (std::string(name) + ".lxf")) << formFileText(d);
  }
  WorkspaceForms workspace(host_);
  ASSERT_TRUE(workspace.open(dir_.path()));
  // The list runs from the front backwards: a_people opened first, so b_people lies over it.
  EXPECT_EQ(host_.forms().enumformnames(), (std::vector<std::string>{"b_people", "a_people"}));
  ASSERT_NE(workspace.frontmost(), nullptr);
  EXPECT_EQ(workspace.frontmost()->form().name(), "b_people");

  Form& front = workspace.frontmost()->form();
  host_.forms().beginEdit(front);
  host_.forms().setValue(front, *front.object("name"), U"Ada B.");
  // Nothing here posts the change: closing the form must do it, and must bring a_people to the
  // front.
  host_.forms().closeForm(front);
  EXPECT_EQ(stored(U"1", "Name"), U"Ada B.") << "closing did not post";
  EXPECT_EQ(workspace.frontmost()->form().name(), "a_people");
}

}  // namespace
}  // namespace lexivet::host
