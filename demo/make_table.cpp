// lexivet-demo-table SQL TABLE: runs an SQL script into a new table file, so the demo's table
// is kept as readable text and made by the build.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: lexivet-demo-table SCRIPT.sql TABLE.db\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream script;
  script << in.rdbuf();
  if (!in) {
    std::cerr << "lexivet-demo-table: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::filesystem::path out = argv[2];
  const std::filesystem::path made = out.string() + ".new";
  std::error_code ec;
  std::filesystem::remove(made, ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open(made.c_str(), &db);
  char* error = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, script.str().c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::cerr << "lexivet-demo-table: " << argv[1] << ": "
              << (error != nullptr ? error : sqlite3_errmsg(db)) << "\n";
    sqlite3_free(error);
    sqlite3_close(db);
    std::filesystem::remove(made, ec);
    return 1;
  }
  sqlite3_close(db);
  std::filesystem::rename(made, out, ec);
  if (ec) {
    std::cerr << "lexivet-demo-table: cannot write " << out.string() << ": " << ec.message()
              << "\n";
    return 1;
  }
  return 0;
}
