/*
 * Checks how the host opens a form file: bad values are refused with a message naming the file and
 * the key, and numbers up to the limits are taken. The fixture writes the JSON text of a case to
 * one file in a temporary directory and hands that file to the host. The outcome shows in two
 * places: the returned form, null on refusal, and the status line, which carries the message.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host/host.h"
#include "temp_dir.h"

namespace lexivet::host {
namespace {

// Opens a form file through the host, as a workspace does.
class FormFileTest : public ::testing::Test {
 protected:
  FormFileTest() : host_(frontEnd_, HostSettings{dir_.path() / "private", 768}) {}

  std::shared_ptr<Form> open(const std::string& json) {
    const auto file = dir_.path() / "customers.lxf";
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the host reads the file. Opening truncates, so a longer earlier case leaves no tail.
    std::ofstream(file, std::ios::binary) << json;
    return host_.openFormFile(file);
  }
  std::string status() { return toUtf8(host_.forms().statusLine()); }

  // host_ is built from dir_.path() and frontEnd_, so both must stay declared above it: members
  // are constructed in the order of declaration.
  testing::TempDir dir_;
  SilentFrontEnd frontEnd_;
  Host host_;
};

// A form of one field whose geometry is `geometry`.
std::string withGeometry(const std::string& geometry) {
  // The argument goes in as raw JSON, so it may be of another kind than an array, such as {}. The
  // field is the sole object, hence objects[0] in the messages.
  return R"({"form": "C", "objects": [{"name": "f", "class": "Field", "geometry": )" + geometry +
         "}]}";
}

TEST_F(FormFileTest, RefusesBadValuesNamingTheFileAndTheKey) {
  struct Case {
    std::string json;
    std::string message;  // after "customers.lxf: "
  };
  // Messages name an array's values by meaning: index 2 of a geometry is width, index 1 of a
  // colour is green. Two good boxes precede the first bad field to show that its own index, 2, is
  // reported. 18446744073709551615 is the largest unsigned 64-bit number and would become -1 if
  // narrowed to a signed one. The parse error's column 27 is the stray closing brace, counted from
  // 1.
  const Case cases[] = {
      {R"({"form": "C", "objects": [
          {"name": "a", "class": "Box", "geometry": [0, 0, 10, 10]},
          {"name": "b", "class": "Box", "geometry": [0, 0, 10, 10]},
          {"name": "c", "class": "Field", "geometry": [0, 0, 2000000000, 10]}]})",
       "objects[2].geometry.width: 2000000000 is out of range (0 to 1000000)"},
      {withGeometry("[3.8e76, 0, 10, 10]"),
       "objects[0].geometry.x: 3.8e+76 is out of range (0 to 1000000)"},
      {withGeometry("[0, -5, 10, 10]"), "objects[0].geometry.y: -5 is out of range (0 to 1000000)"},
      {withGeometry("[0, 0, 10, 18446744073709551615]"),
       "objects[0].geometry.height: 18446744073709551615 is out of range (0 to 1000000)"},
      {withGeometry("[0, 0, 10, 330.5]"),
       "objects[0].geometry.height: 330.5 is not a whole number"},
      {withGeometry(R"([0, 0, "wide", 10])"),
       "objects[0].geometry.width: expected a whole number, got a string"},
      {withGeometry("[0, 0, 10]"),
       "objects[0].geometry: expected 4 whole numbers (x, y, width, height), got 3"},
      {withGeometry("{}"), "objects[0].geometry: expected an array, got an object"},
      {R"({"form": "C", "window": [0, 0, 10, 1e20], "objects": []})",
       "window.height: 1e+20 is out of range (0 to 1000000)"},
      {R"({"form": "C", "page": {"width": 1000001}, "objects": []})",
       "page.width: 1000001 is out of range (0 to 1000000)"},
      {R"({"form": "C", "page": {"height": true}, "objects": []})",
       "page.height: expected a whole number, got true or false"},
      {R"({"form": "C", "page": {"colour": [192, 256, 0]}, "objects": []})",
       "page.colour.green: 256 is out of range (0 to 255)"},
      {R"({"form": "C", "page": {"colour": 192}, "objects": []})",
       "page.colour: expected 3 whole numbers (red, green, blue), got a number"},
      {R"({"form": "C", "page": [], "objects": []})", "page: expected an object, got an array"},
      {R"({"form": "C", "objects": [{"name": "f", "class": "Field", "geometry": [0, 0, 1, 1],
          "readonly": "yes"}]})",
       "objects[0].readonly: expected true or false, got a string"},
      {R"({"form": "C", "objects": [{"name": "f", "class": "Field", "geometry": [0, 0, 1, 1],
          "text": 5}]})",
       "objects[0].text: expected a string, got a number"},
      {R"({"form": "C", "objects": [{"class": "Field", "geometry": [0, 0, 1, 1]}]})",
       "objects[0].name: missing"},
      {R"({"form": "C", "objects": [{"name": "f", "class": "Circle", "geometry": [0, 0, 1, 1]}]})",
       "objects[0].class: unknown class Circle (Field, Bitmap or Box)"},
      {R"({"form": "C", "objects": [7]})", "objects[0]: expected an object, got a number"},
      {R"({"form": null, "objects": []})", "form: expected a string, got null"},
      {R"({"form": "C"})", "objects: missing"},
      {"[1, 2]", "expected an object at the top, got an array"},
      {R"({"form": "C", "objects": [})", "parse error at line 1, column 27"},
  };
  for (const Case& c : cases) {
    // These checks don't stop the test, so one wrong message leaves the later cases running.
    EXPECT_EQ(open(c.json), nullptr) << c.message;
    EXPECT_NE(status().find("customers.lxf: " + c.message), std::string::npos)
        << "status: " << status();
  }
}

TEST_F(FormFileTest, TakesWholeNumbersUpToTheLimitsWrittenAsFloatsOrNot) {
  // 330.0 and 1e3 are floats in JSON but whole in value, so they are taken as 330 and 1000. The
  // first two numbers are the limits themselves, both inclusive.
  const auto form = open(withGeometry("[0, 1000000, 330.0, 1e3]"));
  ASSERT_NE(form, nullptr) << status();
  EXPECT_EQ(form->object("f")->geometry(), (Geometry{0, 1000000, 330, 1000}));
}

}  // namespace
}  // namespace lexivet::host
