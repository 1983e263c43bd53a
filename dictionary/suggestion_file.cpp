/*
 * Ties the saved suggester to the tables it was made from. Their state is packed into a byte
 * string, stored with the file on writing and compared with a newly made one on reading. Writing
 * and checking both take it from suggestionIdentity, so a change to what that packs makes the
 * files already written unmatched.
 */
#include "dictionary/suggestion_file.h"

#include <system_error>

#include "dictionary/dictionary_tables.h"
#include "dictionary/suggestions.h"
#include "host/table_stamp.h"

namespace lexivet::dictionary {

namespace {

void append(std::string& into, const void* bytes, std::size_t size) {
  into.append(static_cast<const char*>(bytes), size);
}

// One table's part of the identity: a mark for a table that is not there, else its state.
bool appendState(std::string& into, const std::filesystem::path& file, bool optional) {
  std::error_code ec;
  // An error while looking is not taken for absence: the stamp is then tried, and decides.
  if (optional && !std::filesystem::exists(file, ec) && !ec) {
    into += 'N';
    return true;
  }
  const auto stamp = host::readTableStamp(file);
  if (!stamp) return false;
  into += 'T';
  append(into, stamp->header.data(), stamp->header.size());
  append(into, &stamp->fileSize, sizeof stamp->fileSize);
  return true;
}

}  // namespace

std::filesystem::path suggestionsFile(const std::filesystem::path& directory) {
  return directory / "suggestions.bin";
}

std::optional<std::string> suggestionIdentity(const std::filesystem::path& directory) {
  std::string identity;
  // The order is part of the identity, as the strings are compared byte by byte. Only the
  // commonness table may be absent.
  if (!appendState(identity, shortWordsFile(directory), false) ||
      !appendState(identity, longWordsFile(directory), false) ||
      !appendState(identity, commonnessFile(directory), true)) {
    return std::nullopt;
  }
  return identity;
}

host::IndexUse suggestionsFileUse(const std::filesystem::path& directory,
                                  const Language& language) {
  std::error_code ec;
  if (!std::filesystem::exists(suggestionsFile(directory), ec)) return host::IndexUse::Missing;
  const auto identity = suggestionIdentity(directory);
  // Maps the file just to learn whether it would be used, and drops it at once. Unmatched also
  // covers tables whose state cannot be read and a file made with the other englishSounds setting.
  const bool used =
      identity && Suggester::mapped(suggestionsFile(directory), *identity, language) != nullptr;
  return used ? host::IndexUse::Used : host::IndexUse::Unmatched;
}

std::string suggestionTablesOf(const std::filesystem::path& directory) {
  std::string tables = shortWordsFile(directory).filename().string();
  std::error_code ec;
  const bool graded = std::filesystem::exists(commonnessFile(directory), ec);
  tables += (graded ? ", " : " and ") + longWordsFile(directory).filename().string();
  if (graded) tables += " and " + commonnessFile(directory).filename().string();
  return tables;
}

std::string suggestionsFileUnmatched(const std::filesystem::path& directory) {
  return suggestionsFile(directory).string() + " does not match " + suggestionTablesOf(directory) +
         ": making the suggestions from the tables (slower)";
}

host::Result<void> writeSuggestionsFile(const std::filesystem::path& directory,
                                        const std::vector<host::Text>& words,
                                        const Commonness& commonness, const Language& language) {
  // Taken before the suggester is made: if a table's stamp changes meanwhile, the file carries the
  // old one and is passed over.
  const auto identity = suggestionIdentity(directory);
  if (!identity) {
    return host::refused("the dictionaries in " + directory.string() + " are being written");
  }
  return Suggester(words, commonness, language).write(suggestionsFile(directory), *identity);
}

}  // namespace lexivet::dictionary
