// A checker directory of a test's own: the form file as it ships and words1/words2 holding only
// the words the test gives, so that no test depends on the big shipped list; with `levels`, a
// commonness table grading those of its words that it names.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "checker/form_file_text.h"
#include "dictionary/dictionary_build.h"
#include "host/form_definition.h"

namespace lexivet::testing {

// The form "Notes" with the one text field "note" holding `text`: a target for a check.
inline host::FormDefinition notesForm(host::Text text) {
  host::FormDefinition notes;
  notes.name = "Notes";
  host::ObjectDefinition note;
  note.name = "note";
  note.cls = host::ObjectClass::Field;
  note.text = std::move(text);
  notes.objects.push_back(std::move(note));
  return notes;
}

inline void makeCheckerDirectory(const std::filesystem::path& dir,
                                 const std::vector<std::string>& words,
                                 const std::vector<std::pair<std::string, int>>& levels = {}) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / std::string(checker::kCheckerFormFile), std::ios::binary)
      << checker::checkerFormFileText();
  std::vector<host::Text> texts;
  for (const std::string& word : words) texts.push_back(host::text(word));
  host::TableEngine tables(dir, {});
  dictionary::writeMainDictionaries(tables, dir, texts, "create");
  if (levels.empty()) return;
  dictionary::Commonness commonness;
  for (const auto& [word, level] : levels) commonness.add(host::text(word), level);
  commonness.seal();
  dictionary::writeCommonness(tables, dir, texts, commonness, "create");
}

}  // namespace lexivet::testing
