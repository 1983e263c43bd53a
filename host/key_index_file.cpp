#include "host/key_index_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

#include "host/whole_file.h"

#include "host/byte_hash.h"

namespace lexivet::host {

namespace {

// The file: a header, then where each bucket of a hash table starts in the arena (one more
// start closes the last), then the arena: each bucket's entries one after another, each the
// key's length (a varint: seven bits a byte, low first), its bytes and its rowid in as few
// bytes as the largest rowid needs. A word of a dictionary so takes its bytes and four more,
// and a search reads the two starts of one bucket and the entries between them, a cache line
// or two. Numbers in
// the header and the starts are in this machine's order: the byte-order mark makes a file from
// a machine of the other order unusable.
constexpr char kMagic[8] = {'L', 'X', 'V', 'K', 'E', 'Y', 'S', '\n'};
// 2: host/byte_hash.h's hash; 3: buckets of varints; 4: the table known by its content alone
constexpr std::uint32_t kVersion = 4;
constexpr std::uint64_t kByteOrder = 0x0102030405060708ULL;
constexpr std::size_t kKeyColumnMax = 64;
constexpr std::size_t kStartBytes = 4;
constexpr std::uint64_t kArenaMax = std::numeric_limits<std::uint32_t>::max();
// Three buckets for every four keys: fewer take less room for the starts, more less reading
// for a search (at two keys a bucket, 7 % less room and a slower search).
constexpr std::uint64_t bucketCountFor(std::uint64_t keys) {
  return keys * 3 / 4 + 1;
}

struct FileHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t headerBytes;
  std::uint64_t byteOrder;
  unsigned char tableHeader[100];
  std::uint32_t keyColumnBytes;
  char keyColumn[kKeyColumnMax];
  std::uint64_t tableFileSize;
  std::uint64_t unused[2];  // 0
  std::uint64_t bucketCount;
  std::uint64_t keyCount;
  std::uint64_t arenaBytes;
  std::uint64_t rowidBytes;  // of each entry's rowid: 1 to 8
  std::uint64_t checksum;    // of every byte before it
};
static_assert(sizeof(FileHeader) == 256 && alignof(FileHeader) == 8);

// The high half of the hash scaled to the bucket count (under 2^32: see the arena's offsets).
std::uint64_t bucketOf(std::uint64_t hash, std::uint64_t buckets) {
  return ((hash >> 32) * buckets) >> 32;
}

void putVarint(std::string& out, std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) out.push_back(static_cast<char>(value | 0x80));
  out.push_back(static_cast<char>(value));
}

// Reads a varint at `at`, not past `end` nor past 64 bits; nullptr when it does not end there.
const unsigned char* getVarint(const unsigned char* at, const unsigned char* end,
                               std::uint64_t& value) {
  value = 0;
  for (unsigned shift = 0; at != end && shift < 64; shift += 7) {
    const unsigned char byte = *at++;
    value |= std::uint64_t{byte & 0x7Fu} << shift;
    if (byte < 0x80) return at;
  }
  return nullptr;
}

template <typename T>
T load(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::uint64_t headerChecksum(const FileHeader& header) {
  return hashBytes(&header, offsetof(FileHeader, checksum));
}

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

std::optional<std::string> writeKeyIndexFile(
    const std::filesystem::path& indexFile, const TableStamp& stamp, std::string_view keyColumn,
    const std::vector<std::pair<std::string, long long>>& keys) {
  if (keyColumn.size() > kKeyColumnMax) return "the key field's name is too long for a key index";
  if (keys.size() >= kArenaMax) return "too many keys for a key index";
  const std::uint64_t bucketCount = bucketCountFor(keys.size());
  // The keys in bucket order, each bucket's in the order given.
  std::vector<std::uint32_t> bucket(keys.size());
  std::vector<std::uint32_t> starts(bucketCount + 1, 0);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    bucket[k] = static_cast<std::uint32_t>(
        bucketOf(hashBytes(keys[k].first.data(), keys[k].first.size()), bucketCount));
    ++starts[bucket[k] + 1];
  }
  for (std::uint64_t b = 0; b < bucketCount; ++b) starts[b + 1] += starts[b];
  std::vector<std::uint32_t> order(keys.size());
  {
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      order[next[bucket[k]]++] = static_cast<std::uint32_t>(k);
    }
  }
  // A negative rowid, which SQLite allows, takes all eight bytes and comes back as it was.
  std::uint64_t largest = 0;
  for (const auto& key : keys) largest = std::max(largest, static_cast<std::uint64_t>(key.second));
  std::size_t rowidBytes = 1;
  while (rowidBytes < 8 && (largest >> (8 * rowidBytes)) != 0) ++rowidBytes;
  std::string arena;
  std::uint64_t keyCount = 0;
  std::vector<std::uint32_t> kept;  // of the bucket being written
  for (std::uint64_t b = 0; b < bucketCount; ++b) {
    const std::uint32_t first = starts[b];
    const std::uint32_t last = starts[b + 1];
    starts[b] = static_cast<std::uint32_t>(arena.size());
    kept.clear();
    for (std::uint32_t at = first; at != last; ++at) {
      const std::string& key = keys[order[at]].first;
      // The first of a key stored twice wins, as in the index built in memory.
      const bool there = std::any_of(kept.begin(), kept.end(),
                                     [&](std::uint32_t k) { return keys[k].first == key; });
      if (there) continue;
      kept.push_back(order[at]);
      putVarint(arena, key.size());
      arena.append(key);
      const auto rowid = static_cast<std::uint64_t>(keys[order[at]].second);
      for (std::size_t i = 0; i < rowidBytes; ++i) {
        arena.push_back(static_cast<char>(rowid >> (8 * i)));
      }
      if (arena.size() > kArenaMax) return "too many keys for a key index";
      ++keyCount;
    }
  }
  starts[bucketCount] = static_cast<std::uint32_t>(arena.size());

  FileHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kVersion;
  header.headerBytes = sizeof(FileHeader);
  header.byteOrder = kByteOrder;
  std::memcpy(header.tableHeader, stamp.header.data(), stamp.header.size());
  header.keyColumnBytes = static_cast<std::uint32_t>(keyColumn.size());
  std::memcpy(header.keyColumn, keyColumn.data(), keyColumn.size());
  header.tableFileSize = stamp.fileSize;
  header.bucketCount = bucketCount;
  header.keyCount = keyCount;
  header.arenaBytes = arena.size();
  header.rowidBytes = rowidBytes;
  header.checksum = headerChecksum(header);

  std::string error;
  if (!writeWholeFile(indexFile,
                      {std::as_bytes(std::span(&header, 1)), std::as_bytes(std::span(starts)),
                       std::as_bytes(std::span(arena))},
                      error)) {
    return error;
  }
  return std::nullopt;
}

std::unique_ptr<MappedKeyIndex> MappedKeyIndex::open(const std::filesystem::path& indexFile,
                                                     const TableStamp& stamp,
                                                     std::string_view keyColumn) {
  Descriptor fd(::open(indexFile.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return nullptr;
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uint64_t>(status.st_size) < sizeof(FileHeader)) {
    return nullptr;
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  FileHeader header{};
  if (::pread(fd.get(), &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
    return nullptr;
  }
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion ||
      header.headerBytes != sizeof(FileHeader) || header.byteOrder != kByteOrder ||
      header.checksum != headerChecksum(header) || header.keyColumnBytes > kKeyColumnMax ||
      std::string_view(header.keyColumn, header.keyColumnBytes) != keyColumn ||
      std::memcmp(header.tableHeader, stamp.header.data(), stamp.header.size()) != 0 ||
      header.tableFileSize != stamp.fileSize) {
    return nullptr;
  }
  // Every start lies inside the file; find() checks the entries between them.
  if (header.bucketCount == 0 || header.bucketCount >= kArenaMax || header.rowidBytes == 0 ||
      header.rowidBytes > 8 || header.arenaBytes > kArenaMax ||
      sizeof(FileHeader) + (header.bucketCount + 1) * kStartBytes + header.arenaBytes != size) {
    return nullptr;
  }
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd.get(), 0);
  if (map == MAP_FAILED) return nullptr;
  std::unique_ptr<MappedKeyIndex> index(new MappedKeyIndex());
  index->map_ = static_cast<const unsigned char*>(map);
  index->mapBytes_ = size;
  index->starts_ = index->map_ + sizeof(FileHeader);
  index->bucketCount_ = header.bucketCount;
  index->arena_ = index->starts_ + (header.bucketCount + 1) * kStartBytes;
  index->arenaBytes_ = header.arenaBytes;
  index->rowidBytes_ = static_cast<std::size_t>(header.rowidBytes);
  index->stamp_ = stamp;
  return index;
}

MappedKeyIndex::~MappedKeyIndex() {
  if (map_ != nullptr) ::munmap(const_cast<unsigned char*>(map_), mapBytes_);
}

std::optional<long long> MappedKeyIndex::find(std::string_view key) const {
  const std::uint64_t bucket = bucketOf(hashBytes(key.data(), key.size()), bucketCount_);
  const auto first = load<std::uint32_t>(starts_ + bucket * kStartBytes);
  const auto last = load<std::uint32_t>(starts_ + (bucket + 1) * kStartBytes);
  // A damaged file may hold any numbers: nothing outside the arena is read.
  if (first > last || last > arenaBytes_) return std::nullopt;
  const unsigned char* at = arena_ + first;
  const unsigned char* const end = arena_ + last;
  while (at != end) {
    std::uint64_t length = *at;
    if (length < 0x80) {
      ++at;
    } else if ((at = getVarint(at, end, length)) == nullptr) {
      return std::nullopt;
    }
    if (std::uint64_t(end - at) < rowidBytes_ || length > std::uint64_t(end - at) - rowidBytes_) {
      return std::nullopt;
    }
    const unsigned char* const bytes = at;
    at += length + rowidBytes_;
    if (length == key.size() && std::memcmp(bytes, key.data(), length) == 0) {
      const unsigned char* const rowidBytes = bytes + length;
      std::uint64_t rowid = 0;
      for (std::size_t i = 0; i < rowidBytes_; ++i)
        rowid |= std::uint64_t{rowidBytes[i]} << (8 * i);
      return static_cast<long long>(rowid);
    }
  }
  return std::nullopt;
}

}  // namespace lexivet::host
