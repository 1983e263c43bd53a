/*
 * Writes a table's keys to an index file and searches that file in place through a read-only
 * memory map. The writer sorts the keys and turns them into an automaton that numbers them, then
 * stores the rows by number and a small sorted list of extra NFC forms. Opening compares the
 * header with the caller's table stamp and key column and checks each section's bounds before
 * mapping. A search asks the automaton first and the extra forms second. Writer and reader share
 * one raw header layout and section order, so a change to either needs a new kVersion.
 */
#include "host/key_index_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>

#include "host/byte_hash.h"
#include "host/text.h"
#include "host/whole_file.h"

namespace lexivet::host {

namespace {

// The file: a header, then the sections it places: the arcs of the automaton of the keys as the
// table stores them (see word_automaton.h), which numbers them in their order; the row of each
// key number, unless the rows are those numbers from 1 (a table kept in key order); and the few
// keys stored outside NFC whose NFC form is not stored itself, in NFC, with their rows. Numbers
// are in this machine's order: the byte-order mark makes a file from a machine of the other
// order unusable.
constexpr char kMagic[8] = {'L', 'X', 'V', 'K', 'E', 'Y', 'S', '\n'};
// 2: host/byte_hash.h's hash; 3: buckets of varints; 4: the table known by its content alone;
// 5: an automaton of the keys
constexpr std::uint32_t kVersion = 5;
constexpr std::uint64_t kByteOrder = 0x0102030405060708ULL;
// The writer refuses a longer name, and the reader checks the stored length against this before it
// forms a view of the field.
constexpr std::size_t kKeyColumnMax = 64;

// These values index the header's section table, the element sizes and the writer's list of spans,
// and they fix the order of the sections in the file.
enum Section : std::size_t {
  kArcs,
  kAlphabet,
  kRowids,
  kOtherStarts,
  kOtherRows,
  kOtherPool,
  kSections
};
// Must agree with the element types that MappedKeyIndex::open gives the sections; the bounds
// checks there count in these sizes.
constexpr std::size_t kElementBytes[kSections] = {1, 4, 8, 4, 8, 1};

struct SectionPlace {
  std::uint64_t offset;  // from the start of the file, a multiple of 8
  std::uint64_t count;   // of elements
};

// Copied to and from the file as raw bytes, so the order, width and padding of the fields are the
// file format.
struct FileHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t headerBytes;
  std::uint64_t byteOrder;
  unsigned char tableHeader[100];
  std::uint32_t keyColumnBytes;
  char keyColumn[kKeyColumnMax];
  std::uint64_t tableFileSize;
  std::uint32_t root;
  std::uint32_t rootArcs;
  std::uint32_t rootEnds;
  std::uint32_t keyCount;
  std::uint32_t longestKey;
  std::uint32_t arcCount;
  std::uint8_t bits[4];  // label, target, before, length
  // Fills bytes 228 to 231, so that the 8-byte section places start at 232 without hidden padding.
  std::uint32_t unused;
  SectionPlace sections[kSections];
  std::uint64_t totalBytes;
  std::uint64_t checksum;  // of every byte before it
};
static_assert(sizeof(FileHeader) == 344 && alignof(FileHeader) == 8);

// Rounds up to a multiple of 8: 344 stays 344, 345 becomes 352.
std::uint64_t aligned(std::uint64_t n) {
  return (n + 7) / 8 * 8;
}

// Covers the header alone, so opening an index does not have to read its sections. The searches
// therefore check the numbers they take from the sections against the section sizes.
std::uint64_t headerChecksum(const FileHeader& header) {
  return hashBytes(&header, offsetof(FileHeader, checksum));
}

// The key's NFC form when it is stored otherwise.
std::optional<std::string> nfcFormOf(std::string_view key) {
  if (surelyNfc(key)) return std::nullopt;
  std::string normal = nfcUtf8(key);
  if (normal == key) return std::nullopt;
  return normal;
}

// Closes the file on each return path of open, early or late. A memory map outlives the descriptor
// it was made from, so closing after success is fine too.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::filesystem::path keyIndexFileOf(const std::filesystem::path& table) {
  std::filesystem::path index = table;
  index += ".keys";
  return index;
}

Result<void> writeKeyIndexFile(const std::filesystem::path& indexFile, const TableStamp& stamp,
                               std::string_view keyColumn,
                               std::vector<std::pair<std::string, long long>> keys) {
  if (keyColumn.size() > kKeyColumnMax)
    return refused("the key field's name is too long for a key index");
  // Those stored outside NFC, in the order given: the first of one NFC form keeps it.
  std::vector<std::pair<std::string, long long>> others;
  // Has to run before the sort below, while the keys still stand in the order given.
  for (const auto& [key, row] : keys) {
    if (auto normal = nfcFormOf(key)) others.emplace_back(std::move(*normal), row);
  }
  // A stable sort leaves equal keys in the order given, so unique keeps the first: ("a", 7) before
  // ("a", 3) leaves row 7. Byte order of UTF-8 is also code point order, so the decoded keys reach
  // the builder in ascending order.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  keys.erase(std::unique(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; }),
             keys.end());
  WordAutomaton::Builder builder;
  Text decoded;
  std::vector<std::int64_t> rowids;
  bool numbered = true;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!isWellFormedUtf8(keys[i].first)) return refused("a key is not UTF-8");
    text(keys[i].first, decoded);
    if (!builder.add(decoded)) return refused("too many keys for a key index");
    rowids.push_back(keys[i].second);
    // Tested after duplicates are gone: rows 1, 2, 3 in key order count as numbered, rows 1, 3 do
    // not.
    numbered = numbered && keys[i].second == static_cast<long long>(i + 1);
  }
  // An empty row section is the sign for numbered rows; the reader then computes each row from the
  // key's number.
  if (numbered) rowids.clear();
  const WordAutomaton::Parts parts = builder.finish();
  const WordAutomaton automaton(parts);
  // A form that is itself a stored key belongs to that key's row. If a decomposed key has row 5
  // and its composed form is stored with row 9, only row 9 answers to the composed form.
  std::erase_if(others, [&](const auto& other) { return automaton.find(other.first).has_value(); });
  std::stable_sort(others.begin(), others.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  others.erase(std::unique(others.begin(), others.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; }),
               others.end());
  // Form i runs from otherStarts[i] to otherStarts[i + 1], so there is one start more than there
  // are forms: "ab" and "c" give 0, 2, 3. With no forms the single 0 remains, as the reader
  // expects.
  std::vector<std::uint32_t> otherStarts{0};
  std::vector<std::int64_t> otherRows;
  std::string otherPool;
  for (const auto& [key, row] : others) {
    otherPool += key;
    otherStarts.push_back(static_cast<std::uint32_t>(otherPool.size()));
    otherRows.push_back(row);
  }

  // Zeroed first, so that the unused field and the bytes after a short column name have fixed
  // values under the checksum.
  FileHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kVersion;
  header.headerBytes = sizeof(FileHeader);
  header.byteOrder = kByteOrder;
  std::memcpy(header.tableHeader, stamp.header.data(), stamp.header.size());
  header.keyColumnBytes = static_cast<std::uint32_t>(keyColumn.size());
  std::memcpy(header.keyColumn, keyColumn.data(), keyColumn.size());
  header.tableFileSize = stamp.fileSize;
  const WordAutomaton::Shape& shape = parts.shape;
  header.root = shape.root;
  header.rootArcs = shape.rootArcs;
  header.rootEnds = shape.rootEnds ? 1 : 0;
  header.keyCount = shape.words;
  header.longestKey = shape.longest;
  header.arcCount = shape.arcs;
  header.bits[0] = shape.labelBits;
  header.bits[1] = shape.targetBits;
  header.bits[2] = shape.beforeBits;
  header.bits[3] = shape.lengthBits;
  // In the order of the Section values. The spans only point at the vectors and the string, which
  // must stay unchanged until the bytes are appended below.
  const std::span<const std::byte> sections[kSections] = {
      std::as_bytes(std::span(parts.packed)), std::as_bytes(std::span(parts.alphabet)),
      std::as_bytes(std::span(rowids)),       std::as_bytes(std::span(otherStarts)),
      std::as_bytes(std::span(otherRows)),    std::as_bytes(std::span(otherPool))};
  std::uint64_t offset = sizeof(FileHeader);
  for (std::size_t s = 0; s < kSections; ++s) {
    // Ten bytes of arcs at 344 end at 354, so the next section starts at 360.
    header.sections[s] = {offset, sections[s].size() / kElementBytes[s]};
    offset = aligned(offset + sections[s].size());
  }
  header.totalBytes = offset;
  // Must be the last field set, because the hash covers all the others.
  header.checksum = headerChecksum(header);

  std::string file(reinterpret_cast<const char*>(&header), sizeof header);
  for (const auto& bytes : sections) {
    file.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Pads with the same rounding as the offsets above, so each section lands where the header
    // says and the file ends at totalBytes.
    file.resize(aligned(file.size()));
  }
  return writeWholeFile(indexFile, file);
}

std::unique_ptr<MappedKeyIndex> MappedKeyIndex::open(const std::filesystem::path& indexFile,
                                                     const TableStamp& stamp,
                                                     std::string_view keyColumn) {
  Descriptor fd(::open(indexFile.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return nullptr;
  struct stat status {};
  // Only a regular file long enough for a header goes further, so the read below can demand the
  // full header.
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uint64_t>(status.st_size) < sizeof(FileHeader)) {
    return nullptr;
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  FileHeader header{};
  if (::pread(fd.get(), &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
    return nullptr;
  }
  // The tests run from left to right: the length of the column name is checked before it is used
  // for a view. Comparing totalBytes with the real size turns away a file that was cut short or
  // added to.
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion ||
      header.headerBytes != sizeof(FileHeader) || header.byteOrder != kByteOrder ||
      header.checksum != headerChecksum(header) || header.keyColumnBytes > kKeyColumnMax ||
      std::string_view(header.keyColumn, header.keyColumnBytes) != keyColumn ||
      std::memcmp(header.tableHeader, stamp.header.data(), stamp.header.size()) != 0 ||
      header.tableFileSize != stamp.fileSize || header.totalBytes != size) {
    return nullptr;
  }
  for (std::size_t s = 0; s < kSections; ++s) {
    const SectionPlace& place = header.sections[s];
    // An offset that is a multiple of 8 keeps the typed spans aligned. The offset is compared with
    // the size before the subtraction, and dividing avoids a product that could overflow: in 400
    // bytes, a row section at 360 holds at most 5 rows.
    if (place.offset % 8 != 0 || place.offset < sizeof header || place.offset > size ||
        place.count > (size - place.offset) / kElementBytes[s]) {
      return nullptr;
    }
  }
  const SectionPlace* at = header.sections;
  const WordAutomaton::Shape shape{
      header.root,     header.rootArcs, header.rootEnds != 0, header.keyCount, header.longestKey,
      header.arcCount, header.bits[0],  header.bits[1],       header.bits[2],  header.bits[3]};
  // Ties the sections to each other: the arcs fill exactly the bytes their shape needs, the rows
  // are absent or one per key, and the starts are one more than the rows of the extra forms.
  const bool consistent = shape.sound() && at[kArcs].count == shape.packedBytes() &&
                          (at[kRowids].count == 0 || at[kRowids].count == header.keyCount) &&
                          at[kOtherStarts].count == at[kOtherRows].count + 1;
  if (!consistent) return nullptr;
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd.get(), 0);
  if (map == MAP_FAILED) return nullptr;
  const auto* base = static_cast<const unsigned char*>(map);
  // The pointer argument is never read; it only tells the lambda the element type.
  const auto section = [&]<typename T>(Section s, const T*) {
    return std::span<const T>(reinterpret_cast<const T*>(base + at[s].offset),
                              static_cast<std::size_t>(at[s].count));
  };
  std::unique_ptr<MappedKeyIndex> index(
      new MappedKeyIndex(section(kArcs, static_cast<const unsigned char*>(nullptr)),
                         section(kAlphabet, static_cast<const char32_t*>(nullptr)), shape));
  // From here the index owns the map, and its destructor releases it.
  index->map_ = base;
  index->mapBytes_ = size;
  index->rowids_ = section(kRowids, static_cast<const std::int64_t*>(nullptr));
  index->otherStarts_ = section(kOtherStarts, static_cast<const std::uint32_t*>(nullptr));
  index->otherRows_ = section(kOtherRows, static_cast<const std::int64_t*>(nullptr));
  index->otherPool_ = section(kOtherPool, static_cast<const char*>(nullptr));
  index->stamp_ = stamp;
  return index;
}

MappedKeyIndex::~MappedKeyIndex() {
  // The automaton and the spans read straight from this memory, so nothing may use them after
  // this.
  if (map_ != nullptr) ::munmap(const_cast<unsigned char*>(map_), mapBytes_);
}

long long MappedKeyIndex::rowOf(std::uint32_t number) const {
  // Key numbers count from 0 and rows from 1, so key number 4 is row 5.
  if (rowids_.empty()) return static_cast<long long>(number) + 1;
  return number < rowids_.size() ? rowids_[number] : 0;
}

std::optional<long long> MappedKeyIndex::findStored(std::string_view key) const {
  const auto number = keys_.find(key);
  if (!number || (!rowids_.empty() && *number >= rowids_.size())) return std::nullopt;
  return rowOf(*number);
}

std::optional<long long> MappedKeyIndex::find(std::string_view key) const {
  // Stored bytes win over the extra forms, in keeping with the writer, which drops a form that is
  // also a stored key.
  if (auto row = findStored(key)) return row;
  if (otherRows_.empty()) return std::nullopt;
  // A damaged file may hold any starts: nothing outside the pool is read.
  const auto other = [&](std::size_t i) -> std::string_view {
    const std::uint32_t from = otherStarts_[i];
    const std::uint32_t to = otherStarts_[i + 1];
    if (from > to || to > otherPool_.size()) return {};
    return {otherPool_.data() + from, to - from};
  };
  // Finds the first form not less than the key, relying on the byte order the writer sorted them
  // in.
  std::size_t low = 0;
  std::size_t high = otherRows_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (other(middle) < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low < otherRows_.size() && other(low) == key) return otherRows_[low];
  return std::nullopt;
}

bool MappedKeyIndex::keyOf(long long row, std::string& key) const {
  // The reverse of rowOf for numbered rows: row 5 asks for key number 4. The range test also makes
  // the narrowing below lossless. With a row section present there is no way back from row to key,
  // so the answer is false.
  if (!numbersRows() || row < 1 || row > static_cast<long long>(keys_.size())) return false;
  return keys_.wordAt(static_cast<std::uint32_t>(row - 1), key);
}

}  // namespace lexivet::host
