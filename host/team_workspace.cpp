/*
 * Moves the tables behind a folder of form files to the team server and back. Both directions read
 * the forms first, gather the distinct tables they name, copy those, and only then rewrite the
 * forms to the new names, so a refused copy leaves every form as it was. `renamed` carries each
 * form's own spelling of its table through to rewriteForms, while the returned lines tell the user
 * what became of each table.
 */
#include "host/team_workspace.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "host/form_definition.h"
#include "host/host_path.h"
#include "host/team_server.h"
#include "host/team_table.h"
#include "host/whole_file.h"

namespace lexivet::host {

namespace {

namespace fs = std::filesystem;

// One form as read from disk: the raw text is kept beside the parsed definition because
// rewriteForms edits that text.
struct FormFile {
  fs::path file;
  std::string text;
  FormDefinition definition;
};

// The workspace's form files, in name order; refused when it is no workspace.
Result<std::vector<FormFile>> formsOf(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == ".lxf") {
      files.push_back(entry.path());
    }
  }
  if (ec) return refused(folder.string() + " is not a workspace: " + ec.message());
  if (files.empty()) {
    return refused(folder.string() + " is not a workspace: it holds no form files (*.lxf)");
  }
  // Directory order is unspecified; sorting makes the order of the tables and of the told lines
  // repeatable.
  std::sort(files.begin(), files.end());
  std::vector<FormFile> forms;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the file stream, not `text`: an empty file sets the fail bit on `text` only and goes
    // on to the parser, while a file that did not open is refused here.
    if (!in) return refused("cannot read " + file.string());
    auto definition = parseFormDefinition(text.str());
    if (!definition) return refused(file.string() + ": " + definition.why());
    forms.push_back({file, text.str(), std::move(*definition)});
  }
  return forms;
}

// A table of the workspace's own, named bare beside the forms ("customers", "customers.db"):
// its name without ".db"; nullopt for a path, an alias or a team table.
std::optional<std::string> ownTable(const std::string& table) {
  // The colon rules out aliases such as ":TEAM:customers" as well as drive letters, and the
  // slashes rule out anything outside the folder.
  if (table.empty() || table.find_first_of("/\\:") != std::string::npos || table == "." ||
      table == "..") {
    return std::nullopt;
  }
  return table.ends_with(".db") ? table.substr(0, table.size() - 3) : table;
}

// The whole table in a file of this machine.
Result<TableCopy> readFile(TableEngine& tables, const fs::path& file, const std::string& name) {
  Cursor cursor;
  if (auto opened = cursor.open(tables, hostPathOf(file)); !opened) return opened.error();
  TableCopy table{name, cursor.fieldNames(), {}, {}};
  // Only a key of exactly one field is recorded; with none or several, `key` stays empty.
  if (const auto key = cursor.keyFields(); key.size() == 1) table.key = key.front();
  for (bool more = cursor.home(); more; more = cursor.next()) table.rows.push_back(cursor.values());
  return table;
}

std::string rowsTold(std::size_t rows) {
  return std::to_string(rows) + (rows == 1 ? " row" : " rows");
}

// Rewrites each form whose table is in `renamed` to name it so.
Result<void> rewriteForms(const std::vector<FormFile>& forms,
                          const std::vector<std::pair<std::string, std::string>>& renamed) {
  for (const FormFile& form : forms) {
    // Matches the table exactly as the form spells it, so `renamed` needs a pair for each spelling
    // in use. Repeated pairs do no harm, since the first match is taken.
    const auto it = std::find_if(renamed.begin(), renamed.end(),
                                 [&](const auto& r) { return r.first == form.definition.table; });
    if (it == renamed.end()) continue;
    auto text = withTable(form.text, it->second);
    if (!text) return refused(form.file.string() + ": " + text.why());
    if (auto written = writeWholeFile(form.file, *text); !written) return written;
  }
  return {};
}

}  // namespace

Result<std::vector<std::string>> pushWorkspace(TableEngine& tables, const fs::path& folder) {
  const std::shared_ptr<TeamServer> server = tables.teamServer();
  if (!server) return refused(std::string(kNoTeamServer));
  auto forms = formsOf(folder);
  if (!forms) return forms.error();
  std::vector<TableCopy> copies;
  std::vector<std::pair<std::string, std::string>> renamed;  // form's table, then team table
  std::vector<std::string> told;
  for (const FormFile& form : *forms) {
    const std::string& table = form.definition.table;
    if (table.empty()) continue;
    const auto name = ownTable(table);
    if (!name) {
      // Not a table of the workspace: either it is on the team server already or it lies
      // elsewhere. Both are told and neither stops the push.
      const auto team = teamTableOf(text(table));
      told.push_back(team ? *team + ": on the team server already, as " + table
                          : form.file.filename().string() + ": its table " + table +
                                " is not one of the workspace's: left as it is");
      continue;
    }
    // Noted before the duplicate check below: forms naming "customers" and "customers.db" share
    // one copy, but each spelling needs its own pair to be rewritten.
    renamed.emplace_back(table, ":TEAM:" + *name);
    if (std::any_of(copies.begin(), copies.end(),
                    [&](const TableCopy& c) { return c.name == *name; })) {
      continue;
    }
    const fs::path file = folder / (*name + ".db");
    std::error_code ec;
    if (fs::exists(file, ec)) {
      auto copy = readFile(tables, file, *name);
      if (!copy) return refused(file.string() + ": " + copy.why());
      copies.push_back(std::move(*copy));
    } else {
      // No file yet: the team table is made as the form would make it.
      copies.push_back({*name, boundColumns(form.definition), {}, {}});
    }
  }
  if (copies.empty()) {
    // Forms that were all left alone, with a line for each, still make a successful push; only
    // forms that name no table at all are refused.
    if (!told.empty()) return told;
    return refused(folder.string() + " has no table to push: its forms name none");
  }
  // One transaction for all the tables, so a refusal here means that none was copied and the
  // folder is still untouched.
  auto done = TeamTable::copyIn(*server, copies);
  if (!done) {
    return refused("the team server " + server->describe() + " did not take them: " + done.why() +
                   "; nothing was pushed");
  }
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // The results stand in the order of `copies`, so index i is the same table in both. Made and
    // Filled are told alike.
    const std::string what = (*done)[i] == TeamTable::CopiedIn::There
                                 ? "was there already with the same rows"
                                 : "put on the team server with " + rowsTold(copies[i].rows.size());
    told.push_back(copies[i].name + ": " + what + " as :TEAM:" + copies[i].name);
  }
  // The forms change before the files are moved, so a failure here leaves every .db file in place
  // for the forms that still name it.
  if (auto rewritten = rewriteForms(*forms, renamed); !rewritten) return rewritten.error();
  // The workspace's own copy is kept, out of the way of a later pull.
  for (const TableCopy& copy : copies) {
    const fs::path file = folder / (copy.name + ".db");
    std::error_code ec;
    // A table made from its form alone has no file to move.
    if (!fs::exists(file, ec)) continue;
    // An earlier push's copy is kept too.
    fs::path aside = fs::path(file) += kPushedSuffix;
    // Finds the first free name: the plain suffix, then the suffix with "-2", then "-3", so no
    // earlier copy is overwritten.
    for (int n = 2; fs::exists(aside, ec); ++n) {
      aside = fs::path(file) += std::string(kPushedSuffix) + "-" + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    if (ec) return refused("cannot move " + file.string() + " aside: " + ec.message());
  }
  return told;
}

Result<std::vector<std::string>> pullWorkspace(TableEngine& tables, const fs::path& folder) {
  const std::shared_ptr<TeamServer> server = tables.teamServer();
  if (!server) return refused(std::string(kNoTeamServer));
  auto forms = formsOf(folder);
  if (!forms) return forms.error();
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> renamed;  // form's table, then the file's
  std::vector<std::string> told;
  for (const FormFile& form : *forms) {
    const std::string& table = form.definition.table;
    const auto name = teamTableOf(text(table));
    // The team table's name must also serve as a bare file name in the folder, without ".db" at
    // its end; otherwise the form is passed over.
    if (!name || ownTable(*name) != name) {
      // Only a table of the workspace's own is told of; a form with no table or with a path
      // elsewhere is skipped silently.
      if (const auto own = ownTable(table)) {
        told.push_back(*own + ": the workspace's own already, in " + *own + ".db");
      }
      continue;
    }
    renamed.emplace_back(form.definition.table, *name);
    // Each table is fetched once, however many forms use it, while `renamed` above keeps a pair
    // for each form.
    if (std::find(names.begin(), names.end(), *name) == names.end()) names.push_back(*name);
  }
  if (names.empty()) {
    if (!told.empty()) return told;
    return refused(folder.string() + " has no form over a team table (:TEAM:): nothing to pull");
  }
  // All the tables come from one snapshot, so rows that refer to each other across tables still
  // agree in the pulled files.
  auto copies = TeamTable::copyOut(*server, names);
  if (!copies) {
    return refused("the team server " + server->describe() + ": " + copies.why() +
                   "; nothing was pulled");
  }
  // Nothing is written before every file is known to take its table.
  for (const TableCopy& copy : *copies) {
    const fs::path file = folder / (copy.name + ".db");
    const Text path = hostPathOf(file);
    std::error_code ec;
    // A missing file, or one known to hold no table, is free to be written. Any other must already
    // hold the same contents, so a pull can be repeated but does not replace differing rows.
    if (!fs::exists(file, ec) || tables.holdsNoTable(path)) continue;
    auto there = readFile(tables, file, copy.name);
    if (!there) return refused(file.string() + ": " + there.why() + "; nothing was pulled");
    if (!sameContents(*there, copy)) {
      return refused(file.string() + " already holds other rows; nothing was pulled");
    }
  }
  for (const TableCopy& copy : *copies) {
    std::vector<std::vector<Text>> rows;
    rows.reserve(copy.rows.size());
    for (const RowValues& row : copy.rows) {
      auto& values = rows.emplace_back();
      // The rows given to writeTable are plain text with no null, so a null from the server
      // becomes an empty value in the file.
      for (const auto& value : row) values.push_back(text(value.value_or("")));
    }
    const fs::path file = folder / (copy.name + ".db");
    if (auto written =
            tables.writeTable(hostPathOf(file), copy.columns, rows, copy.key, "team pull");
        !written) {
      return refused(file.string() + ": " + written.why());
    }
    told.push_back(copy.name + ": " + rowsTold(copy.rows.size()) + " copied into " +
                   file.filename().string());
  }
  // Reached only when every file has been written; a refusal above leaves all the forms on their
  // team tables.
  if (auto rewritten = rewriteForms(*forms, renamed); !rewritten) return rewritten.error();
  return told;
}

}  // namespace lexivet::host
