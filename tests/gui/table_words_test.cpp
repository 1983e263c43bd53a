// A table that is missing or cannot be written is told in words, by its name and its file, and
// as soon as it matters: at the form's opening, at a post after its file went, and when edit
// mode is asked for on a table that is read only.
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

#include "host/form_definition.h"
#include "tests/gui/desktop_fixture.h"

namespace lexivet::gui::testing {
namespace {

using TableWords = DesktopFixture;

std::filesystem::path workspace(const std::filesystem::path& dir) {
  return dir / "workspace";
}

TEST_F(TableWords, AFormOverAMissingTableSaysWhichTableAndFile) {
  startDesktop({});
  host::FormDefinition orders;
  orders.name = "Orders";
  orders.title = U"Orders";
  orders.table = "orders";
  orders.window = {0, 0, 4500, 3000};
  std::ofstream(workspace(dir_.path()) / "orders.lxf") << host::formFileText(orders);
  desktop().window().openWorkspace(workspace(dir_.path()));
  const std::string file = (workspace(dir_.path()) / "orders.db").string();
  EXPECT_EQ(statusLine(), "The table orders (" + file + ") is missing");
}

TEST_F(TableWords, APostAfterTheTablesFileWentSaysItIsMissing) {
  startDesktop({});
  turnOnEditMode();
  click("Customers", "city");
  type("x");
  const std::filesystem::path file = workspace(dir_.path()) / "customers.db";
  std::filesystem::remove(file);
  answerNextBox();
  key(Qt::Key_PageDown, Qt::ControlModifier);
  ASSERT_TRUE(box());
  EXPECT_NE(box()->text.indexOf(
                QString::fromStdString("The table customers (" + file.string() + ") is missing")),
            -1)
      << box()->text.toStdString();
  EXPECT_EQ(box()->text.indexOf(QStringLiteral("read only")), -1) << box()->text.toStdString();
}

TEST_F(TableWords, EditModeOnAReadOnlyTableIsRefusedUpFront) {
  const std::filesystem::path file = workspace(dir_.path()) / "customers.db";
  startDesktop({});
  std::filesystem::permissions(file,
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
  turnOnEditMode();
  EXPECT_FALSE(engine().findForm("Customers")->editMode());
  EXPECT_EQ(statusLine(), "The table customers is read only: nothing in it can be changed");
  click("Customers", "city");
  type("x");
  EXPECT_EQ(value("Customers", "city"), "Pittsburgh");
}

}  // namespace
}  // namespace lexivet::gui::testing
