// The Edit menu's commands on a field, and what typing into a form that is not in edit mode
// says, without windows.
#include <gtest/gtest.h>

#include "host/host.h"
#include "host/host_path.h"
#include "host/virtual_keys.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

// The text starts as "Ada", so a refused edit shows as "Ada" still standing. An empty column binds
// the field to no table's field, and such a field takes keys without edit mode.
ObjectDefinition field(const std::string& name, const std::string& column, bool multiline = false,
                       bool readonly = false) {
  ObjectDefinition o;
  o.name = name;
  o.cls = ObjectClass::Field;
  o.geometry = {0, 0, 1500, 300};
  o.column = column;
  o.multiline = multiline;
  o.readonly = readonly;
  o.text = U"Ada";
  return o;
}

// Opens one form whose fields differ in what they let through: a single line, a memo, a read-only
// field and one bound to no column. The form starts out of edit mode, so a test that changes a
// bound field calls beginEdit first.
class FieldEdits : public ::testing::Test {
 protected:
  FieldEdits() : host_(frontEnd_, HostSettings{dir_.path() / "private", 768}) {
    FormDefinition d;
    d.name = "People";
    d.objects = {field("name", "Name"), field("note", "Note", true), field("id", "Id", false, true),
                 field("search", "")};
    form_ = host_.openForm(d, hostPathOf(dir_.path() / "people.lxf"));
  }

  FormEngine& engine() { return host_.forms(); }
  UiObject& object(std::string_view name) { return *form_->object(name); }
  Text value(std::string_view name) { return object(name).field.text; }
  // Clicks first because userKey names no field and acts where the focus is. The caret is then at
  // the end of the text, so "!" typed into "Ada" gives "Ada!".
  void type(std::string_view into, std::u32string_view keys) {
    engine().userClick(*form_, object(into));
    for (char32_t c : keys) engine().userKey(keyTyping(c));
  }

  lexivet::testing::TempDir dir_;
  SilentFrontEnd frontEnd_;
  Host host_;
  std::shared_ptr<Form> form_;
};

TEST_F(FieldEdits, TypingOutsideEditModeSaysSoOnceAndChangesNothing) {
  struct Case {
    const char* what;
    std::string field;
    KeyData key;
    bool noticed;
  };
  // The notice is due for a key that edit mode would have let change the text. Enter does that in
  // a memo but not in a single line, and a read-only field would refuse the letter in edit mode
  // too, so those cases expect an empty history.
  const std::vector<Case> cases = {
      {"a letter", "name", keyTyping(U'x'), true},
      {"Backspace", "name", *keyNamed("Backspace"), true},
      {"Delete", "name", *keyNamed("Delete"), true},
      {"Enter in a memo", "note", *keyNamed("Enter"), true},
      {"Enter in one line", "name", *keyNamed("Enter"), false},
      {"an arrow", "name", *keyNamed("Left"), false},
      {"Tab", "name", *keyNamed("Tab"), false},
      {"a read-only field", "id", keyTyping(U'x'), false},
  };
  for (const Case& c : cases) {
    // Empties both the status line and its history, so that a notice from the case before cannot
    // count for this one.
    engine().message(U"");
    engine().clearStatusHistory();
    engine().userClick(*form_, object(c.field));
    engine().userKey(c.key);
    engine().userKey(c.key);
    EXPECT_EQ(value(c.field), U"Ada") << c.what;
    const std::vector<Text> expected =
        c.noticed ? std::vector<Text>{Text(kEditModeNotice)} : std::vector<Text>{};
    EXPECT_EQ(engine().statusHistory(), expected) << c.what;
  }
  // A field over no table's field takes keys in any mode.
  type("search", U"!");
  EXPECT_EQ(value("search"), U"Ada!");
  engine().beginEdit(*form_);
  type("name", U"!");
  EXPECT_EQ(value("name"), U"Ada!");
}

TEST_F(FieldEdits, CutAndPasteAreEditsThatUndoTakesBack) {
  engine().beginEdit(*form_);
  type("name", U" Byron");
  engine().userSelectAll(*form_, object("name"));
  EXPECT_EQ(object("name").field.selectedText(), U"Ada Byron");

  EXPECT_EQ(engine().userCut(*form_, object("name")), U"Ada Byron");
  EXPECT_EQ(value("name"), U"");
  EXPECT_TRUE(engine().userPaste(*form_, object("name"), U"Lovelace"));
  // Goes in at the caret, which the first paste left behind its own text: 8 characters of
  // "Lovelace" and 5 of ", Ada" put it at 13.
  EXPECT_TRUE(engine().userPaste(*form_, object("name"), U", Ada"));
  EXPECT_EQ(value("name"), U"Lovelace, Ada");
  EXPECT_EQ(object("name").field.caret, 13u);

  EXPECT_TRUE(engine().undo(*form_, object("name")));
  EXPECT_EQ(value("name"), U"Lovelace");
  EXPECT_TRUE(engine().undo(*form_, object("name")));
  EXPECT_EQ(value("name"), U"");
  EXPECT_TRUE(engine().undo(*form_, object("name")));
  EXPECT_EQ(value("name"), U"Ada Byron") << "the cut came back";
  EXPECT_TRUE(engine().redo(*form_, object("name")));
  EXPECT_EQ(value("name"), U"");

  // Nothing selected: nothing to cut.
  EXPECT_EQ(engine().userCut(*form_, object("name")), std::nullopt);
}

TEST_F(FieldEdits, ASingleLineFieldTakesPastedLinesAsOne) {
  engine().beginEdit(*form_);
  struct Case {
    std::string field;
    std::u32string_view pasted;
    std::u32string_view expected;
  };
  // In a single line a break between words becomes one blank, with CR LF counted as one break, and
  // breaks at the end are dropped. The memo keeps the pasted breaks as they are.
  const std::vector<Case> cases = {
      {"name", U"Pittsburgh\r\n", U"Pittsburgh"},
      {"name", U"one\ntwo\r\nthree\rfour\n\n", U"one two three four"},
      {"note", U"one\r\ntwo\n", U"one\r\ntwo\n"},
  };
  for (const Case& c : cases) {
    engine().userSelectAll(*form_, object(c.field));
    EXPECT_TRUE(engine().userPaste(*form_, object(c.field), c.pasted));
    EXPECT_EQ(value(c.field), c.expected);
  }
}

TEST_F(FieldEdits, CutAndPasteChangeNothingWhereTypingWouldNot) {
  struct Case {
    const char* what;
    std::string field;
    bool editMode;
    bool noticed;
  };
  // The order counts: edit mode is not ended between cases, so the case that needs the form out of
  // it has to come first.
  const std::vector<Case> cases = {
      {"not in edit mode", "name", false, true},
      {"read only", "id", true, false},
  };
  for (const Case& c : cases) {
    if (c.editMode) engine().beginEdit(*form_);
    engine().message(U"");
    // Gives the cut something to take: with nothing selected userCut returns nullopt anyway, and
    // the check below would prove nothing.
    engine().userSelectAll(*form_, object(c.field));
    EXPECT_EQ(engine().userCut(*form_, object(c.field)), std::nullopt) << c.what;
    EXPECT_FALSE(engine().userPaste(*form_, object(c.field), U"x")) << c.what;
    EXPECT_EQ(value(c.field), U"Ada") << c.what;
    EXPECT_EQ(engine().statusLine() == kEditModeNotice, c.noticed) << c.what;
  }
}

// Marks stay on their characters as the text changes around them; an edit that touches a mark
// (inside it, or right next to it, where it may make the word longer) takes it away.
TEST_F(FieldEdits, MarksFollowTheTextAndGoWhereAnEditTouchesThem) {
  struct Case {
    const char* what;
    std::size_t at;
    std::size_t length;
    std::u32string_view with;
    std::vector<MarkedRange> after;
  };
  // "abc def ghi" with "def" [4,7) and "ghi" [8,11) marked.
  const std::vector<Case> cases = {
      {"insertion before both", 0, 0, U"xx", {{6, 3}, {10, 3}}},
      {"deletion before both", 0, 2, U"", {{2, 3}, {6, 3}}},
      {"insertion right before a mark", 4, 0, U"x", {{9, 3}}},
      {"insertion right after a mark", 7, 0, U"x", {{9, 3}}},
      {"replacement inside a mark", 5, 1, U"EE", {{9, 3}}},
      {"deletion across both", 6, 3, U"", {}},
      {"insertion at the end, right after a mark", 11, 0, U"!", {{4, 3}}},
      {"replacement in an unmarked word", 1, 1, U"X", {{4, 3}, {8, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiObject& f = object("search");
    engine().setValue(*form_, f, U"abc def ghi");
    engine().setMarks(*form_, f, 0, f.field.text.size(), {{4, 3}, {8, 3}});
    ASSERT_TRUE(engine().userReplace(*form_, f, c.at, c.length, c.with));
    EXPECT_EQ(f.field.marks, c.after);
  }
  // A new value is another text: no mark of the old one stays.
  UiObject& f = object("search");
  // The new value "xyz" is long enough for a mark over [0,3), so the mark has to go because the
  // value is new, not because it no longer fits.
  engine().setMarks(*form_, f, 0, f.field.text.size(), {{0, 3}});
  engine().setValue(*form_, f, U"xyz");
  EXPECT_TRUE(f.field.marks.empty());
}

}  // namespace
}  // namespace lexivet::host
