#include "host/key_index_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <span>

#include "host/whole_file.h"

#include "host/byte_hash.h"

namespace lexivet::host {

namespace {

// The file: a header, then the slots of an open-addressing hash table (linear probing, at most
// three quarters full, so a search ends at an empty slot), then the arena of keys. A slot holds
// the offset of its key's entry and a tag of the hash, so most misses never touch the arena;
// an entry holds the rowid, the key's length and its bytes. Numbers are in this machine's
// order: the byte-order mark makes a file from a machine of the other order unusable.
constexpr char kMagic[8] = {'L', 'X', 'V', 'K', 'E', 'Y', 'S', '\n'};
constexpr std::uint32_t kVersion = 2;  // 2: host/byte_hash.h's hash
constexpr std::uint64_t kByteOrder = 0x0102030405060708ULL;
constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kKeyColumnMax = 64;
constexpr std::size_t kSlotBytes = 8;
constexpr std::size_t kEntryHead = 6;  // rowid (4 bytes), key length (2 bytes)

struct FileHeader {
  char magic[8];
  std::uint32_t version;
  std::uint32_t headerBytes;
  std::uint64_t byteOrder;
  unsigned char tableHeader[100];
  std::uint32_t keyColumnBytes;
  char keyColumn[kKeyColumnMax];
  std::uint64_t tableFileSize;
  std::int64_t tableModifiedNs;
  std::uint64_t tableInode;
  std::uint64_t slotCount;
  std::uint64_t keyCount;
  std::uint64_t arenaBytes;
  std::uint64_t checksum;  // of every byte before it
};
static_assert(sizeof(FileHeader) == 248 && alignof(FileHeader) == 8);

std::uint64_t hashOf(const void* data, std::size_t size) {
  return hashBytes(data, size);
}

// The high half of the hash scaled to the slot count (under 2^32: see the arena's offsets).
std::uint64_t homeOf(std::uint64_t hash, std::uint64_t slots) {
  return ((hash >> 32) * slots) >> 32;
}

std::uint32_t tagOf(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash);
}

template <typename T>
T load(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

std::uint64_t headerChecksum(const FileHeader& header) {
  return hashOf(&header, offsetof(FileHeader, checksum));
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
  const std::uint64_t slotCount = keys.size() + keys.size() / 3 + 1;
  std::vector<std::uint32_t> slots(slotCount * 2, kEmpty);
  std::string arena;
  std::uint64_t keyCount = 0;
  for (const auto& [key, rowid] : keys) {
    if (rowid < 0 || rowid > std::numeric_limits<std::uint32_t>::max() ||
        key.size() > std::numeric_limits<std::uint16_t>::max()) {
      return "a rowid or key too large for a key index";
    }
    const std::uint64_t hash = hashOf(key.data(), key.size());
    std::uint64_t i = homeOf(hash, slotCount);
    bool there = false;
    for (; slots[2 * i] != kEmpty; i = i + 1 == slotCount ? 0 : i + 1) {
      const auto* entry = reinterpret_cast<const unsigned char*>(arena.data()) + slots[2 * i];
      if (slots[2 * i + 1] == tagOf(hash) && load<std::uint16_t>(entry + 4) == key.size() &&
          std::memcmp(entry + kEntryHead, key.data(), key.size()) == 0) {
        there = true;  // the first of a key stored twice wins, as in the index built in memory
        break;
      }
    }
    if (there) continue;
    if (arena.size() + kEntryHead + key.size() >= kEmpty) return "too many keys for a key index";
    slots[2 * i] = static_cast<std::uint32_t>(arena.size());
    slots[2 * i + 1] = tagOf(hash);
    const auto row = static_cast<std::uint32_t>(rowid);
    const auto length = static_cast<std::uint16_t>(key.size());
    arena.append(reinterpret_cast<const char*>(&row), sizeof row);
    arena.append(reinterpret_cast<const char*>(&length), sizeof length);
    arena.append(key);
    ++keyCount;
  }

  FileHeader header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kVersion;
  header.headerBytes = sizeof(FileHeader);
  header.byteOrder = kByteOrder;
  std::memcpy(header.tableHeader, stamp.header.data(), stamp.header.size());
  header.keyColumnBytes = static_cast<std::uint32_t>(keyColumn.size());
  std::memcpy(header.keyColumn, keyColumn.data(), keyColumn.size());
  header.tableFileSize = stamp.fileSize;
  header.tableModifiedNs = stamp.modifiedNs;
  header.tableInode = stamp.inode;
  header.slotCount = slotCount;
  header.keyCount = keyCount;
  header.arenaBytes = arena.size();
  header.checksum = headerChecksum(header);

  std::string error;
  if (!writeWholeFile(indexFile,
                      {std::as_bytes(std::span(&header, 1)), std::as_bytes(std::span(slots)),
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
      header.tableFileSize != stamp.fileSize || header.tableModifiedNs != stamp.modifiedNs ||
      header.tableInode != stamp.inode) {
    return nullptr;
  }
  // A search ends at an empty slot, and every slot and entry lies inside the file.
  if (header.slotCount == 0 || header.keyCount >= header.slotCount ||
      header.slotCount > size / kSlotBytes || header.slotCount >= kEmpty ||
      header.arenaBytes >= kEmpty ||
      sizeof(FileHeader) + header.slotCount * kSlotBytes + header.arenaBytes != size) {
    return nullptr;
  }
  void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd.get(), 0);
  if (map == MAP_FAILED) return nullptr;
  std::unique_ptr<MappedKeyIndex> index(new MappedKeyIndex());
  index->map_ = static_cast<const unsigned char*>(map);
  index->mapBytes_ = size;
  index->slots_ = index->map_ + sizeof(FileHeader);
  index->slotCount_ = header.slotCount;
  index->arena_ = index->slots_ + header.slotCount * kSlotBytes;
  index->arenaBytes_ = header.arenaBytes;
  index->stamp_ = stamp;
  return index;
}

MappedKeyIndex::~MappedKeyIndex() {
  if (map_ != nullptr) ::munmap(const_cast<unsigned char*>(map_), mapBytes_);
}

std::optional<long long> MappedKeyIndex::find(std::string_view key) const {
  const std::uint64_t hash = hashOf(key.data(), key.size());
  const std::uint32_t tag = tagOf(hash);
  std::uint64_t i = homeOf(hash, slotCount_);
  // Bounded by the slot count as well, so a damaged file cannot make the search endless.
  for (std::uint64_t probes = 0; probes < slotCount_; ++probes) {
    const unsigned char* slot = slots_ + i * kSlotBytes;
    const auto offset = load<std::uint32_t>(slot);
    if (offset == kEmpty) return std::nullopt;
    if (load<std::uint32_t>(slot + 4) == tag && arenaBytes_ >= kEntryHead &&
        offset <= arenaBytes_ - kEntryHead) {
      const unsigned char* entry = arena_ + offset;
      const auto length = load<std::uint16_t>(entry + 4);
      if (length == key.size() && length <= arenaBytes_ - offset - kEntryHead &&
          std::memcmp(entry + kEntryHead, key.data(), length) == 0) {
        return load<std::uint32_t>(entry);
      }
    }
    i = i + 1 == slotCount_ ? 0 : i + 1;
  }
  return std::nullopt;
}

}  // namespace lexivet::host
