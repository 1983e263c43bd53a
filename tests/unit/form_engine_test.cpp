/*
 * Drives a form engine the way a person at the keyboard and mouse would, and checks what its
 * fields, events, menus and undo steps look like afterwards. The fixture joins the engine to a
 * front end and to tables in a temporary directory, and small helpers build the form definitions
 * that tests open. Handlers are registered in the callback given to openForm, so they are in place
 * before the test sends any input. Tests then read the results straight from the field, the status
 * line or a log, with nothing pumped in between, so the engine has to finish its work within each
 * call.
 */
#include "host/form_engine.h"

#include <gtest/gtest.h>

#include "host/handles.h"
#include "host/table_engine.h"
#include "host/virtual_keys.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

// The name doubles as the title, and it is what enumformnames lists and handles attach by.
FormDefinition formWith(const std::string& name, const std::vector<ObjectDefinition>& objects) {
  FormDefinition d;
  d.name = name;
  d.title = text(name);
  d.objects = objects;
  return d;
}

// Leaves column unset, so the field is unbound and takes edits without beginEdit. It also leaves
// multiline alone, so a test that types line breaks sets that itself.
ObjectDefinition field(const std::string& name, std::u32string_view value = U"",
                       bool readonly = false) {
  ObjectDefinition o;
  o.name = name;
  o.cls = ObjectClass::Field;
  o.text = Text(value);
  o.readonly = readonly;
  return o;
}

// GoogleTest builds a new fixture for each test, so no form or log entry carries over between
// tests. Cases looped inside one test do share the engine, which is why those loops close their
// forms on every pass.
class FormEngineTest : public ::testing::Test {
 protected:
  FormEngineTest() : tables_(dir_.path(), {}), engine_(frontEnd_, tables_) {}

  // Sends one key per code point. No form or field is named, so the keys go wherever the engine
  // has its focus: open or click the target first.
  void type(std::u32string_view keys) {
    for (char32_t c : keys) engine_.userKey(keyTyping(c));
  }

  // Members are built in this order and destroyed in reverse. The directory must precede the
  // tables, and the front end and tables must precede the engine that is constructed from them.
  testing::TempDir dir_;
  SilentFrontEnd frontEnd_;
  TableEngine tables_;
  FormEngine engine_;
  std::vector<std::string> log_;
};

TEST_F(FormEngineTest, BringToTopDeliversFocusEventsBeforeItReturns) {
  // Returns a setup callback for openForm. The empty object name registers on the form itself, and
  // such a handler also gets events of the form's objects, marked as prefiltered; skipping those
  // leaves only the form's own focus changes. The name is captured by copy because the handlers
  // run after this lambda has returned.
  auto logFocus = [this](const std::string& name) {
    return [this, name](Form& f) {
      f.on("", EventKind::setFocus, [this, name](Event& e) {
        if (!e.isPreFilter()) log_.push_back(name + " setFocus");
      });
      f.on("", EventKind::removeFocus, [this, name](Event& e) {
        if (!e.isPreFilter()) log_.push_back(name + " removeFocus");
      });
    };
  };
  auto checker = engine_.openForm(formWith("Lexivet", {field("f2")}), U"c", logFocus("Lexivet"));
  // The form opened last lies on top and is listed first, so checker starts underneath.
  auto target = engine_.openForm(formWith("Notes", {field("note")}), U"n", logFocus("Notes"));
  EXPECT_EQ(engine_.enumformnames(), (std::vector<std::string>{"Notes", "Lexivet"}));
  // Drops whatever opening the two forms logged, so the next check sees only what bringToTop
  // causes.
  log_.clear();
  engine_.bringToTop(*checker);
  EXPECT_EQ(log_, (std::vector<std::string>{"Notes removeFocus", "Lexivet setFocus"}));
  EXPECT_EQ(engine_.enumformnames(), (std::vector<std::string>{"Lexivet", "Notes"}));
  log_.clear();
  engine_.bringToTop(*checker);  // already on top: nothing moves
  EXPECT_TRUE(log_.empty());
}

TEST_F(FormEngineTest, ObjectEventsPassTheirFormFirstAsPrefiltered) {
  auto form = engine_.openForm(formWith("Notes", {field("note")}), U"n", [this](Form& f) {
    f.on("", EventKind::keyPhysical, [this](Event& e) {
      log_.push_back(e.isPreFilter() ? "form prefiltered" : "form itself");
    });
    f.on("note", EventKind::keyPhysical,
         [this](Event& e) { log_.push_back(e.isPreFilter() ? "object prefiltered" : "object"); });
  });
  // One key gives two log entries: the form's handler sees it first, then the field's.
  type(U"x");
  EXPECT_EQ(log_, (std::vector<std::string>{"form prefiltered", "object"}));
}

TEST_F(FormEngineTest, DefaultHandlingRunsEarlyLateOrNotAtAll) {
  struct Case {
    const char* name;
    std::function<void(Event&)> handler;
    // Each field starts as "a" and gets the key "b". With dodefault the letter is already in when
    // the handler reads the text, and it is not added again afterwards: "ab", not "abb". With
    // neither call the handler still sees "a" and the letter follows.
    std::u32string_view textSeenByHandler;
    std::u32string_view textAfter;
  };
  const Case cases[] = {
      {"dodefault", [](Event& e) { e.dodefault(); }, U"ab", U"ab"},
      {"disabledefault", [](Event& e) { e.disabledefault(); }, U"a", U"a"},
      {"neither", [](Event&) {}, U"a", U"ab"},
  };
  for (const Case& c : cases) {
    Text seen;
    auto form = engine_.openForm(formWith(c.name, {field("f", U"a")}), U"f", [&](Form& f) {
      f.on("f", EventKind::keyPhysical, [&](Event& e) {
        c.handler(e);
        // Read after the case's own call, so it shows whether default handling ran inside that
        // call.
        seen = f.object("f")->field.text;
      });
    });
    type(U"b");
    EXPECT_EQ(seen, c.textSeenByHandler) << c.name;
    EXPECT_EQ(form->object("f")->field.text, c.textAfter) << c.name;
    // The handler holds references to seen and c, so the form is closed while both still exist.
    engine_.closeForm(*form);
  }
}

// A right click at a position of a field brings up its context menu, whose items come from the
// menu's source, and which the right button's handler may drop as it drops any default.
TEST_F(FormEngineTest, ARightClickBringsUpTheContextMenuUnlessAHandlerDropsIt) {
  struct Items final : ContextMenuSource {
    std::vector<Text> contextItems(Form& /*form*/, UiObject& /*field*/,
                                   std::size_t position) override {
      // Puts the position into the item's text, so the test can tell which position the engine
      // passed on.
      return {Text(U"at ") + text(std::to_string(position))};
    }
    void contextItemChosen(Form& /*form*/, const ContextMenu& menu, std::size_t index) override {
      chosen.push_back(menu.field->name() + " " + std::to_string(index));
    }
    std::vector<std::string> chosen;
  } items;
  // The engine is given a pointer to a local object, so the test takes it back at the end, before
  // items goes out of scope.
  engine_.setContextMenuSource(&items);
  auto form = engine_.openForm(
      formWith("Notes", {field("note", U"abc"), field("quiet", U"abc")}), U"n", [](Form& f) {
        f.on("quiet", EventKind::mouseRightUp, [](Event& e) { e.disabledefault(); });
      });
  engine_.userRightClick(*form, *form->object("note"), 2);
  ASSERT_TRUE(engine_.contextMenu());
  EXPECT_EQ(engine_.contextMenu()->items, std::vector<Text>{U"at 2"});
  EXPECT_EQ(form->object("note")->field.caret, 3u) << "the caret stays";
  // The menu has one item, index 0, so 1 is refused, and the failed choice still closes the menu.
  EXPECT_FALSE(engine_.userChooseMenuItem(1));
  EXPECT_FALSE(engine_.contextMenu()) << "any action takes the menu away";
  // A position far past the three characters still brings up a menu that can be chosen from.
  engine_.userRightClick(*form, *form->object("note"), 99);
  EXPECT_TRUE(engine_.userChooseMenuItem(0));
  EXPECT_EQ(items.chosen, std::vector<std::string>{"note 0"});

  engine_.userRightClick(*form, *form->object("quiet"), 1);
  EXPECT_FALSE(engine_.contextMenu());
  engine_.setContextMenuSource(nullptr);
}

TEST_F(FormEngineTest, OnlyAPersistentSelectionStaysWhileAnotherFormIsOnTop) {
  for (const bool persistent : {false, true}) {
    auto target = engine_.openForm(formWith("Notes", {field("note", U"my adress")}), U"n");
    auto other = engine_.openForm(formWith("Other", {field("x")}), U"o");
    UiObject& note = *target->object("note");
    // Start 3 and length 6 cover "adress" in "my adress".
    engine_.userSelect(*target, note, 3, 6);
    if (persistent) engine_.fieldAction(*target, note, FieldAction::EditEnterPersistFieldView);
    engine_.bringToTop(*other);
    EXPECT_EQ(note.field.selectedText(), persistent ? U"adress" : U"") << persistent;
    // Both forms go before the next pass opens others under the same names.
    engine_.closeForm(*other);
    engine_.closeForm(*target);
  }
}

TEST_F(FormEngineTest, ReadOnlyFieldRefusesEditsAndSaysSo) {
  auto form = engine_.openForm(formWith("Notes", {field("note", U"fixed", true)}), U"n");
  UiObject& note = *form->object("note");
  type(U"x");
  engine_.userKey(*keyNamed("Backspace"));
  EXPECT_EQ(note.field.text, U"fixed");
  // A read-only field can still be selected; it is the replacement that is refused, through the
  // return value as well as the status line.
  engine_.userSelect(*form, note, 0, 5);
  EXPECT_FALSE(engine_.setSelectedtext(*form, note, U"other"));
  EXPECT_EQ(note.field.text, U"fixed");
  EXPECT_NE(toUtf8(engine_.statusLine()).find("read only"), std::string::npos);
}

TEST_F(FormEngineTest, CaretAndEditsCountCodePoints) {
  auto form = engine_.openForm(formWith("Notes", {field("note", U"😀é\r\nb")}), U"n");
  UiObject& note = *form->object("note");
  // Five code points: the emoji, é, CR, LF and b, with the caret at the end. Left moves it to 4,
  // and Backspace then removes both CR and LF. Home and Right put it at 1, after the whole emoji,
  // so typing x leaves it at 2.
  EXPECT_EQ(note.field.caret, 5u);
  engine_.userKey(*keyNamed("Left"));
  engine_.userKey(*keyNamed("Backspace"));  // the CR LF pair goes as one break
  EXPECT_EQ(note.field.text, U"😀éb");
  engine_.userKey(*keyNamed("Home"));
  engine_.userKey(*keyNamed("Right"));
  type(U"x");
  EXPECT_EQ(note.field.text, U"😀xéb");
  EXPECT_EQ(note.field.caret, 2u);
}

TEST_F(FormEngineTest, UndoAndRedoTheLastEditsOfAField) {
  auto form = engine_.openForm(formWith("Notes", {field("note", U"my adress")}), U"n");
  UiObject& note = *form->object("note");
  engine_.userSelect(*form, note, 3, 6);
  ASSERT_TRUE(engine_.setSelectedtext(*form, note, U"address"));
  // The caret stands after the replacement, here the end of the text. This makes a second step, so
  // two undos are needed, and a single redo brings back "address" without the "!".
  type(U"!");
  EXPECT_EQ(note.field.text, U"my address!");
  ASSERT_TRUE(engine_.undo(*form, note));
  ASSERT_TRUE(engine_.undo(*form, note));
  EXPECT_EQ(note.field.text, U"my adress");
  EXPECT_FALSE(engine_.undo(*form, note));
  ASSERT_TRUE(engine_.redo(*form, note));
  EXPECT_EQ(note.field.text, U"my address");
}

// What a person does to a field, one thing at a time, for the undo tests.
struct FieldAct {
  // Decides which other members count: Type, Key and Replace read text, Wait reads number, and
  // Select reads number and length.
  enum Kind { Type, Key, Wait, Select, Replace } kind;
  std::u32string_view text = {};  // typed, the key's name, or the replacement
  std::size_t number = 0;         // milliseconds waited, or where the selection starts
  std::size_t length = 0;         // characters selected
};
FieldAct typed(std::u32string_view text) {
  return {FieldAct::Type, text};
}
FieldAct pressed(std::u32string_view key) {
  return {FieldAct::Key, key};
}
FieldAct waited(std::size_t ms) {
  return {FieldAct::Wait, {}, ms};
}
FieldAct selected(std::size_t start, std::size_t length) {
  return {FieldAct::Select, {}, start, length};
}
// An edit that is not typing, as the checker's replacement writes over the selection.
FieldAct replaced(std::u32string_view with) {
  return {FieldAct::Replace, with};
}

TEST_F(FormEngineTest, TypingIsUndoneAWordOrAPauseAtATime) {
  std::int64_t now = 0;
  // Time moves only when a Wait act adds to now, so pauses are exact and the test never sleeps.
  engine_.setClock([&now] { return now; });
  struct Case {
    const char* name;
    std::u32string_view start;
    std::vector<FieldAct> acts;
    // The text after each undo, newest step undone first; the last entry is therefore the starting
    // text.
    std::vector<Text> afterEachUndo;
  };
  // For "hello big world" the first undo takes "world", the next "big " and the last "hello ":
  // blanks and punctuation belong to the word they follow. The pause case pins the limit: after
  // exactly 1000 ms "c" still joins "ab", while 1001 ms puts "d" in its own step. Backspace is a
  // step too, so "abd" goes back to "ab", then "abc", then empty. Typing over a selection restores
  // the selected text in the same undo as the letters.
  const std::vector<Case> cases = {
      {"a word and what ends it",
       U"",
       {typed(U"hello big world")},
       {U"hello big ", U"hello ", U""}},
      {"punctuation ends a word", U"", {typed(U"Yes, no.")}, {U"Yes, ", U""}},
      {"an apostrophe inside a word", U"", {typed(U"don't stop")}, {U"don't ", U""}},
      {"blanks before the first word join it", U"", {typed(U"  so far")}, {U"  so ", U""}},
      {"a line break ends a word",
       U"",
       {typed(U"one"), pressed(U"Enter"), typed(U"two")},
       {U"one\n", U""}},
      {"a pause of more than a second",
       U"",
       {typed(U"ab"), waited(1000), typed(U"c"), waited(1001), typed(U"d")},
       {U"abc", U""}},
      {"a caret move, even back",
       U"",
       {typed(U"ab"), pressed(U"Left"), pressed(U"Right"), typed(U"cd")},
       {U"ab", U""}},
      {"a Backspace",
       U"",
       {typed(U"abc"), pressed(U"Backspace"), typed(U"d")},
       {U"ab", U"abc", U""}},
      {"over a selection", U"old text", {selected(0, 3), typed(U"new")}, {U"old text"}},
      {"the checker's replacement between",
       U"",
       {typed(U"ab"), replaced(U"X"), typed(U"cd")},
       {U"abX", U"ab", U""}},
      {"a replacement that changes nothing",
       U"teh word",
       {typed(U"!"), selected(0, 3), replaced(U"teh")},
       {U"teh word"}},
  };
  for (const Case& c : cases) {
    ObjectDefinition note = field("note", c.start);
    // Lets Enter put a line break into the text.
    note.multiline = true;
    auto form = engine_.openForm(formWith("Notes", {note}), U"n");
    UiObject& n = *form->object("note");
    engine_.userClick(*form, n);
    for (const FieldAct& act : c.acts) {
      switch (act.kind) {
        case FieldAct::Type:
          type(act.text);
          break;
        case FieldAct::Key:
          engine_.userKey(*keyNamed(toUtf8(act.text)));
          break;
        case FieldAct::Wait:
          now += static_cast<std::int64_t>(act.number);
          break;
        case FieldAct::Select:
          engine_.userSelect(*form, n, act.number, act.length);
          break;
        case FieldAct::Replace:
          // The result is dropped because the undo steps collected below show what the replacement
          // did.
          static_cast<void>(engine_.setSelectedtext(*form, n, act.text));
          break;
      }
    }
    std::vector<Text> texts;
    while (engine_.canUndo(*form, n) && engine_.undo(*form, n)) texts.push_back(n.field.text);
    EXPECT_EQ(texts, c.afterEachUndo) << c.name;
    // Asks undo itself, since the loop may have stopped on canUndo alone.
    EXPECT_FALSE(engine_.undo(*form, n)) << c.name;
    engine_.closeForm(*form);
  }
}

TEST_F(FormEngineTest, UndoAndRedoAreThereOnlyWhenTheyWouldChangeTheField) {
  auto form = engine_.openForm(formWith("Notes", {field("note", U"my adress")}), U"n");
  UiObject& note = *form->object("note");
  EXPECT_FALSE(engine_.canUndo(*form, note));
  EXPECT_FALSE(engine_.canRedo(*form, note));
  engine_.userSelect(*form, note, 3, 6);
  ASSERT_TRUE(engine_.setSelectedtext(*form, note, U"address"));
  EXPECT_TRUE(engine_.canUndo(*form, note));
  ASSERT_TRUE(engine_.undo(*form, note));
  EXPECT_FALSE(engine_.canUndo(*form, note));
  EXPECT_TRUE(engine_.canRedo(*form, note));
  // A skip writes the same text over the selection: no step, and the redo is kept.
  engine_.userSelect(*form, note, 3, 6);
  ASSERT_TRUE(engine_.setSelectedtext(*form, note, U"adress"));
  EXPECT_FALSE(engine_.canUndo(*form, note));
  ASSERT_TRUE(engine_.redo(*form, note));
  EXPECT_EQ(note.field.text, U"my address");
  // A form out of edit mode takes no edits in its bound fields, undo and redo included.
  ObjectDefinition bound = field("city", U"Leeds");
  // A column makes the field bound, so it needs beginEdit before it takes typing.
  bound.column = "City";
  auto record = engine_.openForm(formWith("Record", {bound}), U"r");
  UiObject& city = *record->object("city");
  engine_.beginEdit(*record);
  engine_.userClick(*record, city);
  type(U"x");
  EXPECT_TRUE(engine_.canUndo(*record, city));
  engine_.endEdit(*record);
  // The step was on offer just before endEdit; now both the query and undo itself turn it down.
  EXPECT_FALSE(engine_.canUndo(*record, city));
  EXPECT_FALSE(engine_.undo(*record, city));
}

TEST_F(FormEngineTest, HandlesOfAClosedFormChangeNothingAndSaySo) {
  auto form = engine_.openForm(formWith("Notes", {field("note", U"text")}), U"n");
  FormHandle handle;
  ASSERT_TRUE(handle.attach(engine_, "notes"));  // names ignore letter case
  UiHandle note;
  ASSERT_TRUE(note.attach(handle, "NOTE"));
  engine_.closeForm(*form);
  // Gives up the test's own pointer too, so the handles are used with nothing here holding the
  // form.
  form.reset();
  EXPECT_FALSE(handle.isAssigned());
  EXPECT_FALSE(note.setSelectedtext(U"x"));
  EXPECT_NE(toUtf8(engine_.statusLine()).find("not open"), std::string::npos);
}

}  // namespace
}  // namespace lexivet::host
