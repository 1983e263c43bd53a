#include "app/cli_pipe.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "app/cli_dictionaries.h"
#include "app/ispell_pipe.h"
#include "dictionary/ispell_names.h"
#include "dictionary/text_stream_checker.h"

namespace lexivet::cli {

namespace {

constexpr const char* kCommand = "lexivet-cli pipe";

struct PipeOptions {
  CheckerLocation location;
  std::string dictionary;  // -d, --lang: a tag, an Ispell name or a locale name
  std::string encoding;
  bool list = false;
  int version = 0;
  bool tex = false;
  bool inputClosed = false;
  // Ispell's options that make no difference here, taken so that a client's command line works.
  bool ignoredFlag = false;
  std::vector<std::string> ignoredValues;
};

// Standard input a line at a time, each handed on without its line break. Whenever no whole
// line is left to hand on, `waiting` runs before the next read: an editor that waits for the
// answer to its line gets it then.
template <typename OnLine, typename Waiting>
bool readLines(bool inputClosed, OnLine&& onLine, Waiting&& waiting) {
  if (inputClosed) {
    std::cerr << kCommand << ": cannot read standard input: " << std::strerror(EBADF) << "\n";
    return false;
  }
  std::string pending;
  std::string chunk(1 << 16, '\0');
  while (std::cout) {
    waiting();
    const ssize_t got = ::read(STDIN_FILENO, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::cerr << kCommand << ": cannot read standard input: " << std::strerror(errno) << "\n";
      return false;
    }
    if (got == 0) {
      if (!pending.empty()) onLine(std::string_view(pending));
      return true;
    }
    pending.append(chunk.data(), static_cast<std::size_t>(got));
    std::size_t start = 0;
    for (std::size_t end = pending.find('\n'); end != std::string::npos && std::cout;
         end = pending.find('\n', start)) {
      onLine(std::string_view(pending).substr(start, end - start));
      start = end + 1;
    }
    pending.erase(0, start);
  }
  return false;
}

// -a: the conversation.
int converse(const PipeOptions& options, ToolDictionaries& tool, PipeEncoding encoding) {
  std::cout << IspellPipe::banner(LEXIVET_VERSION) << '\n';
  IspellPipe pipe(tool.tables(), tool.dictionaries(), std::move(encoding), options.tex, std::cout,
                  std::cerr, kCommand);
  const bool read = readLines(
      options.inputClosed, [&](std::string_view line) { pipe.answer(line); },
      [] { std::cout.flush(); });
  return read ? 0 : 2;
}

// -l: every occurrence of an unlisted word of standard input, one a line, in the order they
// stand, as `aspell list` gives them.
int list(const PipeOptions& options, ToolDictionaries& tool, PipeEncoding encoding) {
  // One list is one action: the dictionaries are read once and trusted to its end, as check
  // trusts them.
  tool.tables().beginAction();
  PipeJudge judge(tool.dictionaries());
  judge.setTex(options.tex);
  std::string bytes;
  dictionary::TextStreamChecker checker(
      [&](const host::Text& word) { return judge.passesOver(word) || judge.isListed(word); },
      [&](const host::Text& word, dictionary::WordPlace) {
        if (!encoding.encode(word, bytes)) host::toUtf8(word, bytes);
        std::cout << bytes << '\n';
      });
  checker.beginStream();
  std::string utf8;
  const bool read = readLines(
      options.inputClosed,
      [&](std::string_view line) {
        host::toUtf8(encoding.decode(line), utf8);
        utf8.push_back('\n');
        // Decoded and encoded again, the text is well formed.
        (void)checker.feed(utf8);
      },
      [] {});
  (void)checker.endStream();
  return read ? 0 : 2;
}

int pipe(PipeOptions options) {
  if (options.version > 0) {
    std::cout << IspellPipe::banner(LEXIVET_VERSION) << '\n';
    return 0;
  }
  PipeEncoding encoding;
  if (!options.encoding.empty()) {
    auto named = host::TextEncoding::named(options.encoding);
    if (!named) {
      std::cerr << kCommand << ": " << named.why() << "\n";
      return 2;
    }
    encoding = PipeEncoding(*std::move(named));
  }
  if (!options.dictionary.empty()) {
    options.location.language = dictionary::tagOfDictionaryName(options.dictionary);
  }
  if (!useChosenLanguage(options.location, kCommand)) return 2;
  ToolDictionaries tool(options.location);
  if (!tool.connected(kCommand)) return 2;
  if (const auto opened = tool.open(); !opened) {
    std::cerr << kCommand << ": " << opened.why() << "\n";
    return 2;
  }
  if (options.list) return list(options, tool, std::move(encoding));
  if (const auto loaded = tool.dictionaries().loadSuggestions(); !loaded) {
    std::cerr << kCommand << ": " << loaded.why() << "\n";
    return 2;
  }
  return converse(options, tool, std::move(encoding));
}

}  // namespace

void addPipeCommand(CLI::App& app, std::function<int()>& run, const StandardStreams& streams) {
  auto options = std::make_shared<PipeOptions>();
  options->inputClosed = streams.inputClosed;
  auto* command = app.add_subcommand(
      "pipe",
      "Speak the Ispell pipe protocol on standard input and output, as aspell -a does, for "
      "editors (lexivet-cli -a is the same); -l lists the unlisted words instead");
  addCheckerOptions(*command, options->location);
  command->add_flag("-a", options->ignoredFlag,
                    "Pipe mode, the default: one answer a word, an empty line a line");
  command->add_flag("-l", options->list,
                    "List every occurrence of an unlisted word of standard input, one a line");
  command->add_flag("-v", options->version, "Print the version line and exit (also -vv)");
  command->add_flag("-t", options->tex, "TeX mode from the start: \\commands are passed over");
  command
      ->add_option("-d,--language,--lang", options->dictionary,
                   "The language: a tag (lexivet-cli languages lists them), a locale name "
                   "(de_DE) or an Ispell dictionary name (american, british, deutsch8, "
                   "francais ...); not with --checker")
      ->excludes(command->get_option("--checker"));
  command->add_option("-i,--encoding", options->encoding,
                      "The encoding of input and output, as ICU names it (utf-8, iso-8859-1 ...); "
                      "by default each line's own: UTF-8, else ISO-8859-1");
  command->add_flag("-m,-B,-C,-S,-P,-x,-n", options->ignoredFlag,
                    "Ispell's options for run-together words, affixes and formats: accepted, "
                    "no difference");
  command->add_option("-p,-T,-W,-w", options->ignoredValues,
                      "Ispell's personal dictionary, formatter type and word characters: "
                      "accepted, no difference (words are added to the custom dictionary)");
  command->callback([&run, options] { run = [options] { return pipe(*options); }; });
}

bool isIspellCommandLine(std::string_view first) {
  if (first.starts_with("--"))
    return first.starts_with("--lang") || first.starts_with("--encoding");
  // lexivet-cli's own single-dash option is -h.
  return first.size() >= 2 && first[0] == '-' && first != "-h";
}

}  // namespace lexivet::cli
