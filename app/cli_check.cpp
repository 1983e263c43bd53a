#include "app/cli_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "app/cli_dictionaries.h"
#include "app/option_values.h"
#include "app/positions_text.h"
#include "app/usage_error.h"
#include "dictionary/ignoring_stream.h"
#include "dictionary/text_stream_checker.h"
#include "host/host_path.h"
#include "host/table_batch.h"

namespace lexivet::cli {

namespace {

enum class Format { Words, Positions, Json };

struct CheckOptions {
  std::vector<std::string> files;
  CheckerLocation location;
  bool inputClosed = false;
  std::optional<Format> format;  // none: words for files, positions for a table
  std::size_t suggest = 0;
  std::string table;
  std::vector<std::string> fields;
  dictionary::IgnoreRules ignore;
};

// Where an occurrence stands, before its line and column: a file, or a record's field.
struct Source {
  std::string file;
  std::string key;
  std::string field;
};

// Prints what the check finds in the chosen format, with suggestions when they are asked for.
class FindingPrinter {
 public:
  FindingPrinter(Format format, std::size_t suggest, dictionary::Dictionaries& dictionaries)
      : format_(format), suggest_(suggest), dictionaries_(dictionaries) {}

  void word(const host::Text& word) { std::cout << host::toUtf8(word) << '\n'; }

  void occurrence(const Source& source, const host::Text& word, dictionary::WordPlace at) {
    const std::string spelt = host::toUtf8(word);
    if (format_ == Format::Json) {
      nlohmann::ordered_json line;
      if (source.field.empty()) {
        line["file"] = source.file;
      } else {
        line["key"] = source.key;
        line["field"] = source.field;
      }
      line["line"] = at.line;
      line["column"] = at.column;
      line["word"] = spelt;
      if (suggest_ > 0) line["suggestions"] = suggestionsFor(word);
      // A file's name may be any bytes: those that are no UTF-8 are written as U+FFFD.
      std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
      return;
    }
    if (source.field.empty()) {
      std::cout << source.file;
    } else {
      std::cout << positionsName(source.key) << ':' << positionsName(source.field);
    }
    std::cout << ':' << at.line << ':' << at.column << ": " << spelt;
    if (suggest_ > 0) {
      const std::vector<std::string>& suggestions = suggestionsFor(word);
      for (std::size_t i = 0; i < suggestions.size(); ++i) {
        std::cout << (i == 0 ? " -> " : ", ") << suggestions[i];
      }
    }
    std::cout << '\n';
  }

 private:
  // Each word's suggestions are sought once, however often it stands in the text.
  const std::vector<std::string>& suggestionsFor(const host::Text& word) {
    auto [it, isNew] = suggestions_.try_emplace(word);
    // A word cut short is no word anyone meant: nothing is near it.
    if (isNew && word.size() <= dictionary::kLongestWordKept) {
      for (const host::Text& s : dictionaries_.suggest(word, suggest_)) {
        it->second.push_back(host::toUtf8(s));
      }
    }
    return it->second;
  }

  Format format_;
  std::size_t suggest_;
  dictionary::Dictionaries& dictionaries_;
  std::map<host::Text, std::vector<std::string>> suggestions_;
};

constexpr std::size_t kChunk = 1 << 16;

struct FileCloser {
  int fd;
  ~FileCloser() {
    if (fd >= 0) ::close(fd);
  }
};

// The descriptor to read `name` (standard input for "-") from; -1, with errno, when there is
// none.
int openForReading(const std::string& name, bool inputClosed) {
  if (name != "-") return ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (!inputClosed) return STDIN_FILENO;
  errno = EBADF;  // what reading the closed descriptor would have said
  return -1;
}

// Feeds one file (or standard input, for "-") to the checker; false on an error, reported
// unless it is standard output that failed (the caller reports that).
bool checkStream(const std::string& name, bool inputClosed, dictionary::TextStreamChecker& words,
                 const dictionary::IgnoreRules& ignore) {
  dictionary::IgnoringStream checker(ignore, words);
  const bool standardInput = name == "-";
  const std::string shown = standardInput ? "standard input" : name;
  const int fd = openForReading(name, inputClosed);
  if (fd < 0) {
    std::cerr << "lexivet-cli check: cannot read " << shown << ": " << std::strerror(errno) << "\n";
    return false;
  }
  const FileCloser closer{standardInput ? -1 : fd};
  checker.beginStream();
  // Not filled first: a short file touches one page of it, not all sixteen.
  const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
  // Once standard output has failed, the tool stops: nothing more it finds can be told.
  while (std::cout) {
    const ssize_t got = ::read(fd, buffer.get(), kChunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::cerr << "lexivet-cli check: cannot read " << shown << ": " << std::strerror(errno)
                << "\n";
      return false;
    }
    const bool ok = got == 0 ? checker.endStream()
                             : checker.feed(std::string_view(buffer.get(), std::size_t(got)));
    if (!ok) {
      const host::Utf8Error where = words.where();
      std::cerr << "lexivet-cli check: " << shown << ":" << where.line << ":" << where.column
                << ": not valid UTF-8\n";
      return false;
    }
    if (got == 0) return true;
  }
  return false;
}

// Checks the fields of every record of the table, record by record in table order; false on an
// error, told on standard error.
bool checkTable(const CheckOptions& options, host::TableEngine& tables, std::string& failure,
                dictionary::TextStreamChecker& words, Source& source) {
  dictionary::IgnoringStream checker(options.ignore, words);
  const std::string& table = options.table;
  const host::Text path = host::tablePathOfArgument(table);
  host::Cursor cursor;
  if (!cursor.open(tables, path)) {
    std::cerr << "lexivet-cli check: cannot open the table " << table << ": " << failure << "\n";
    return false;
  }
  for (const std::string& field : options.fields) {
    if (!cursor.hasField(field)) {
      std::cerr << "lexivet-cli check: the table " << table << " has no field " << field << "\n";
      return false;
    }
  }
  const std::vector<std::string> key = cursor.keyFields();
  // A record is named by its key when one field is the key, else by its number.
  const bool byKey = key.size() == 1;
  std::vector<std::string_view> read(options.fields.begin(), options.fields.end());
  if (byKey) read.emplace_back(key.front());
  std::size_t recordNumber = 0;
  // Another program may have stored bytes that are no UTF-8: they are read as U+FFFD, as the
  // host reads them, rather than ending the field's check.
  std::string mended;
  const auto wellFormed = [&](std::string_view utf8) {
    if (host::isWellFormedUtf8(utf8)) return utf8;
    host::toUtf8(host::text(utf8), mended);
    return std::string_view(mended);
  };
  const auto scanned =
      host::scanFields(tables, path, read, [&](const std::vector<std::string_view>& utf8) {
        // Once standard output has failed, nothing more can be told.
        if (!std::cout) return;
        ++recordNumber;
        source.key = byKey ? std::string(wellFormed(utf8.back())) : std::to_string(recordNumber);
        for (std::size_t i = 0; i < options.fields.size(); ++i) {
          source.field = options.fields[i];
          checker.beginStream();
          // The text is well formed now, so neither call can fail.
          (void)checker.feed(wellFormed(utf8[i]));
          (void)checker.endStream();
          if (!std::cout) return;
        }
      });
  if (!scanned) {
    std::cerr << "lexivet-cli check: " << scanned.why() << "\n";
    return false;
  }
  return static_cast<bool>(std::cout);
}

int check(CheckOptions options) {
  if (!options.table.empty() && !options.files.empty()) {
    throw UsageError("--table checks a table, not files");
  }
  if (options.table.empty() != options.fields.empty()) {
    throw UsageError("--table and --field go together");
  }
  const Format format =
      options.format.value_or(options.table.empty() ? Format::Words : Format::Positions);
  if (format == Format::Words && options.suggest > 0) {
    throw UsageError("--suggest goes with --format positions or json");
  }
  if (!useChosenLanguage(options.location, "lexivet-cli check")) return 2;
  ToolDictionaries tool(options.location);
  if (!tool.connected("lexivet-cli check")) return 2;
  if (const auto opened = tool.open(); !opened) {
    std::cerr << "lexivet-cli check: " << opened.why() << "\n";
    return 2;
  }
  // One batch run is one action: the dictionaries are read once and trusted to its end.
  tool.tables().beginAction();
  dictionary::Dictionaries& dictionaries = tool.dictionaries();
  if (options.suggest > 0) {
    if (const auto loaded = dictionaries.loadSuggestions(); !loaded) {
      std::cerr << "lexivet-cli check: " << loaded.why() << "\n";
      return 2;
    }
  }
  FindingPrinter printer(format, options.suggest, dictionaries);
  Source source;
  const auto isListed = [&](const host::Text& word) { return dictionaries.isListed(word); };
  dictionary::TextStreamChecker checker =
      format == Format::Words
          ? dictionary::TextStreamChecker(isListed,
                                          [&](const host::Text& word) { printer.word(word); })
          : dictionary::TextStreamChecker(isListed,
                                          [&](const host::Text& word, dictionary::WordPlace at) {
                                            printer.occurrence(source, word, at);
                                          });
  bool failed = false;
  if (!options.table.empty()) {
    failed = !checkTable(options, tool.tables(), tool.failure(), checker, source);
  } else {
    const std::vector<std::string> stdinOnly{"-"};
    for (const std::string& file : options.files.empty() ? stdinOnly : options.files) {
      // Standard input is named as compilers name it.
      source.file = file == "-" ? "<stdin>" : file;
      if (!checkStream(file, options.inputClosed, checker, options.ignore)) failed = true;
      if (!std::cout) break;
    }
  }
  if (failed) return 2;
  return checker.unlistedCount() == 0 ? 0 : 1;
}

}  // namespace

void addCheckCommand(CLI::App& app, std::function<int()>& run, const StandardStreams& streams) {
  auto options = std::make_shared<CheckOptions>();
  options->inputClosed = streams.inputClosed;
  auto* command = app.add_subcommand(
      "check",
      "List each unlisted word of the files (standard input when none, or for -) once, in "
      "order of first occurrence, or every occurrence with its place (--format), or check "
      "fields of a table (--table). Exit 0: every word listed; 1: some not; 2: an error");
  command->add_option("FILE", options->files, "Text files, UTF-8");
  const std::map<std::string, Format> formats{
      {"words", Format::Words}, {"positions", Format::Positions}, {"json", Format::Json}};
  command
      ->add_option("--format", options->format,
                   "words: each unlisted word once (the default for files); positions: "
                   "FILE:LINE:COLUMN: WORD for every occurrence (the default for --table); json: "
                   "an object a line for every occurrence")
      ->type_name("words|positions|json")
      ->transform(CLI::CheckedTransformer(formats, CLI::ignore_case).description(""))
      // Each transform goes before those given earlier: the name is checked, then mapped.
      ->transform(oneOf({"words", "positions", "json"}));
  command
      ->add_option("--suggest", options->suggest,
                   "Up to N suggestions for each occurrence (positions and json), 1 to 100")
      ->type_name("N")
      ->check(wholeNumber(1, 100));
  command
      ->add_option("--table", options->table,
                   "An SQLite table of the host (or :TEAM:name) to check record by record: "
                   "KEY:FIELD:LINE:COLUMN: WORD")
      ->type_name("FILE.db");
  command->add_option("--field", options->fields, "A text field of the table to check")
      ->type_name("NAME")
      ->needs("--table");
  command->add_flag("--ignore-uppercase", options->ignore.uppercase,
                    "Pass over words in capitals (NASA)");
  command->add_flag("--ignore-numbers", options->ignore.numbers,
                    "Pass over words written with digits (R2D2, 3rd)");
  command->add_flag("--ignore-addresses", options->ignore.addresses,
                    "Pass over Internet and file addresses (https://example.org, "
                    "someone@example.org, /usr/share)");
  addCheckerOptions(*command, options->location);
  addLanguageOption(*command, options->location);
  command->callback([&run, options] { run = [options] { return check(*options); }; });
}

}  // namespace lexivet::cli
