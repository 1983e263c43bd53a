/*
 * Holds the suggester's tables as spans over one of two stores: vectors made in memory, or a
 * read-only mapping of a file. write lays the header, the identity and the sections one after
 * another, with padding to multiples of 8; map checks them in that order and points the spans into
 * the mapping without copying. The spans live as long as the image that gave them. Both directions
 * share the section order, the element sizes and the alignment, so these must change together, and
 * kVersion with them.
 */
#include "dictionary/suggestion_image.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstring>
#include <span>

#include "host/whole_file.h"

namespace lexivet::dictionary {

namespace {

constexpr std::array<char, 8> kMagic = {'L', 'X', 'S', 'U', 'G', 'G', 'S', '\n'};
// Raised whenever the layout or what the structures mean changes: an older file is then
// passed over and the structures made anew.
constexpr std::uint32_t kVersion = 7;
// Numbers are kept in this machine's order: a file of the other order reads as another mark and
// is passed over.
constexpr std::uint32_t kByteOrder = 0x01020304;

// The order is that of the sections in the file, and sectionBytes and kElementBytes list theirs by
// position: a section added or moved here must be added or moved in both.
enum Section : std::size_t {
  kKeyArcs,
  kKeyAlphabet,
  kManyKeys,
  kManyExtra,
  kForms,
  kOtherBefore,
  kOtherStart,
  kOtherPool,
  kLevels,
  kSoundArcs,
  kSoundAlphabet,
  kSoundStart,
  kSoundKeys,
  kSectionCount
};

struct SectionPlace {
  std::uint64_t offset;  // from the start of the file, a multiple of 8
  std::uint64_t count;   // of elements
};

// Copied to and from the file as raw bytes, so the order and width of the fields are the format
// itself. Flags are kept as 0 or 1 in 32 bits.
struct FileHeader {
  std::array<char, 8> magic;
  std::uint32_t version;
  std::uint32_t byteOrder;
  std::uint32_t englishSounds;
  std::uint32_t keyRoot;
  std::uint32_t keyRootArcs;
  std::uint32_t keyRootEnds;
  std::uint32_t keyCount;
  std::uint32_t longestKey;
  std::uint32_t keyArcCount;
  std::array<std::uint8_t, 4> keyBits;  // label, target, before, length
  // The same of the sound keys' automaton.
  std::uint32_t soundRoot;
  std::uint32_t soundRootArcs;
  std::uint32_t soundRootEnds;
  std::uint32_t soundCount;
  std::uint32_t longestSound;
  std::uint32_t soundArcCount;
  std::array<std::uint8_t, 4> soundBits;
  // Fills bytes 76 to 79, so that the 64-bit fields start at 80 without padding put in by the
  // compiler. It is written as zero.
  std::uint32_t unused;
  std::uint64_t identityBytes;  // right after the header
  std::uint64_t totalBytes;
  std::array<SectionPlace, kSectionCount> sections;
};
static_assert(sizeof(FileHeader) == 96 + 16 * kSectionCount);

// Rounds up to a multiple of 8: 304 stays 304, 305 becomes 312.
std::uint64_t aligned(std::uint64_t n) {
  return (n + 7) / 8 * 8;
}

// The sections' bytes, in order, as the file lays them out.
std::array<std::span<const std::byte>, kSectionCount> sectionBytes(const SuggestionTables& t) {
  return {
      std::as_bytes(t.keyArcs),      std::as_bytes(t.keyAlphabet),   std::as_bytes(t.manyKeys),
      std::as_bytes(t.manyExtra),    std::as_bytes(t.forms),         std::as_bytes(t.otherBefore),
      std::as_bytes(t.others.start), std::as_bytes(t.others.pool),   std::as_bytes(t.levels),
      std::as_bytes(t.soundArcs),    std::as_bytes(t.soundAlphabet), std::as_bytes(t.soundStart),
      std::as_bytes(t.soundKeys)};
}

// By position in Section. write divides a section's bytes by these to get its count, and map uses
// them to bound that count, so each must be the size of the type map reads the section as.
constexpr std::array<std::size_t, kSectionCount> kElementBytes = {1, 4, 4, 4, 8, 4, 4,
                                                                  1, 1, 1, 4, 4, 4};

// The place must have been checked against the file's size before this. Its offset is a multiple
// of 8 and the mapping starts on a page, so elements of up to 8 bytes are aligned.
template <typename T>
std::span<const T> sectionOf(const unsigned char* base, const SectionPlace& place) {
  return {reinterpret_cast<const T*>(base + place.offset), static_cast<std::size_t>(place.count)};
}

// Runs whose starts end where their pool does: a truncated or mixed-up file fails here.
bool runsWhole(const TextRuns& runs) {
  return !runs.start.empty() && runs.start.front() == 0 && runs.start.back() == runs.pool.size();
}

// The consistency of the sections, so that a search may take their counts on trust.
bool consistent(const SuggestionTables& t) {
  // The sizes are compared before front is read: manyExtra has one entry more than manyKeys, so it
  // cannot be empty there. Automata without lengths are refused too.
  const host::WordAutomaton::Shape& keys = t.keyShape;
  const host::WordAutomaton::Shape& sounds = t.soundShape;
  if (!runsWhole(t.others) || t.manyExtra.size() != t.manyKeys.size() + 1 ||
      t.manyExtra.front() != 0 || !keys.sound() || keys.lengthBits == 0 ||
      t.keyArcs.size() != keys.packedBytes() || !sounds.sound() || sounds.lengthBits == 0 ||
      t.soundArcs.size() != sounds.packedBytes()) {
    return false;
  }
  // The sounds' runs of keys end where the keys do (what lies between is checked as it is
  // read, not here: reading it all would slow every start).
  if (t.soundStart.size() != (sounds.words == 0 ? 0 : std::size_t{sounds.words} + 1) ||
      (!t.soundStart.empty() &&
       (t.soundStart.front() != 0 || t.soundStart.back() != t.soundKeys.size()))) {
    return false;
  }
  // Each key has one spelling, and manyExtra ends with the number of further ones. With 100 keys
  // and 3 more spellings there are 103, which take (103 + 31) / 32 = 4 words of forms. The sum is
  // made in 64 bits so that it cannot wrap.
  const std::uint64_t spellings = std::uint64_t{keys.words} + t.manyExtra.back();
  if (t.forms.size() != (spellings + kFormsPerWord - 1) / kFormsPerWord ||
      t.otherBefore.size() != t.forms.size() ||
      (!t.levels.empty() && t.levels.size() != spellings)) {
    return false;
  }
  // The others before the last word of forms, and those in it, must be as many as the texts kept.
  // Places past the last spelling must be zero there, as both bits set would count as one more.
  const std::uint64_t others =
      t.forms.empty() ? 0 : std::uint64_t{t.otherBefore.back()} + othersIn(t.forms.back(), 32);
  return others == t.others.size();
}

}  // namespace

void TextRuns::decode(std::size_t i, host::Text& into) const {
  host::text((*this)[i], into);
}

// The spans are taken from parts_ after the move, not from the argument, which ends with the call.
// They stay valid because the image can be neither copied nor moved. The list follows the order of
// the members of SuggestionTables.
SuggestionImage::SuggestionImage(Parts parts) : parts_(std::move(parts)) {
  tables_ = {parts_.keys.packed,     parts_.keys.alphabet,
             parts_.keys.shape,      parts_.manyKeys,
             parts_.manyExtra,       parts_.forms,
             parts_.otherBefore,     {parts_.otherStart, parts_.otherPool},
             parts_.levels,          parts_.sounds.packed,
             parts_.sounds.alphabet, parts_.sounds.shape,
             parts_.soundStart,      parts_.soundKeys,
             parts_.englishSounds};
}

SuggestionImage::~SuggestionImage() {
  // Null for an image made in memory, whose vectors free themselves.
  if (map_ != nullptr) munmap(const_cast<void*>(map_), mapBytes_);
}

std::unique_ptr<SuggestionImage> SuggestionImage::map(const std::filesystem::path& file,
                                                      std::string_view identity) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  void* mapped = MAP_FAILED;
  std::size_t bytes = 0;
  // A file shorter than the header is not mapped, so mapped stays MAP_FAILED and the test below
  // catches both cases. It also lets the header be copied without reading past the end.
  if (fstat(fd, &info) == 0 && static_cast<std::uint64_t>(info.st_size) >= sizeof(FileHeader)) {
    bytes = static_cast<std::size_t>(info.st_size);
    mapped = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
  }
  ::close(fd);
  if (mapped == MAP_FAILED) return nullptr;
  // Only the pages a search reaches are read: no read-ahead of the rest.
  madvise(mapped, bytes, MADV_RANDOM);
  // From here the image owns the mapping, and each early return unmaps it through the destructor.
  // The constructor is private, so make_unique cannot call it.
  std::unique_ptr<SuggestionImage> image(new SuggestionImage());
  image->map_ = mapped;
  image->mapBytes_ = bytes;

  const auto* base = static_cast<const unsigned char*>(mapped);
  FileHeader header{};
  std::memcpy(&header, base, sizeof header);
  // The identity's length is matched and shown to fit in the file before its bytes are compared.
  // totalBytes must be the exact size, so a file cut short or added to is refused.
  if (header.magic != kMagic || header.version != kVersion || header.byteOrder != kByteOrder ||
      header.totalBytes != bytes || header.identityBytes != identity.size() ||
      sizeof header + header.identityBytes > bytes ||
      std::memcmp(base + sizeof header, identity.data(), identity.size()) != 0) {
    return nullptr;
  }
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    // The offset is checked first, so that the subtraction cannot wrap, and the room is divided,
    // so that no product can overflow. With 1000 bytes and an offset of 960, a section of 8-byte
    // elements may have 5 at most. An empty section may start at the very end.
    const SectionPlace& place = header.sections[s];
    if (place.offset % 8 != 0 || place.offset < sizeof header || place.offset > bytes ||
        place.count > (bytes - place.offset) / kElementBytes[s]) {
      return nullptr;
    }
  }
  const auto& at = header.sections;
  SuggestionTables& t = image->tables_;
  t.keyArcs = sectionOf<unsigned char>(base, at[kKeyArcs]);
  t.keyAlphabet = sectionOf<char32_t>(base, at[kKeyAlphabet]);
  t.keyShape = {header.keyRoot,    header.keyRootArcs, header.keyRootEnds != 0, header.keyCount,
                header.longestKey, header.keyArcCount, header.keyBits[0],       header.keyBits[1],
                header.keyBits[2], header.keyBits[3]};
  t.manyKeys = sectionOf<std::uint32_t>(base, at[kManyKeys]);
  t.manyExtra = sectionOf<std::uint32_t>(base, at[kManyExtra]);
  t.forms = sectionOf<std::uint64_t>(base, at[kForms]);
  t.otherBefore = sectionOf<std::uint32_t>(base, at[kOtherBefore]);
  t.others = {sectionOf<std::uint32_t>(base, at[kOtherStart]),
              sectionOf<char>(base, at[kOtherPool])};
  t.levels = sectionOf<std::uint8_t>(base, at[kLevels]);
  t.soundArcs = sectionOf<unsigned char>(base, at[kSoundArcs]);
  t.soundAlphabet = sectionOf<char32_t>(base, at[kSoundAlphabet]);
  t.soundShape = {header.soundRoot,    header.soundRootArcs, header.soundRootEnds != 0,
                  header.soundCount,   header.longestSound,  header.soundArcCount,
                  header.soundBits[0], header.soundBits[1],  header.soundBits[2],
                  header.soundBits[3]};
  t.soundStart = sectionOf<std::uint32_t>(base, at[kSoundStart]);
  t.soundKeys = sectionOf<std::uint32_t>(base, at[kSoundKeys]);
  t.englishSounds = header.englishSounds != 0;
  // Runs last, as it reads through the spans set above. On failure the image goes, and its mapping
  // with it.
  return consistent(t) ? std::move(image) : nullptr;
}

host::Result<void> SuggestionImage::write(const std::filesystem::path& file,
                                          std::string_view identity) const {
  FileHeader header{};
  header.magic = kMagic;
  header.version = kVersion;
  header.byteOrder = kByteOrder;
  header.englishSounds = tables_.englishSounds ? 1 : 0;
  const host::WordAutomaton::Shape& keys = tables_.keyShape;
  header.keyRoot = keys.root;
  header.keyRootArcs = keys.rootArcs;
  header.keyRootEnds = keys.rootEnds ? 1 : 0;
  header.keyCount = keys.words;
  header.longestKey = keys.longest;
  header.keyArcCount = keys.arcs;
  header.keyBits = {keys.labelBits, keys.targetBits, keys.beforeBits, keys.lengthBits};
  const host::WordAutomaton::Shape& sounds = tables_.soundShape;
  header.soundRoot = sounds.root;
  header.soundRootArcs = sounds.rootArcs;
  header.soundRootEnds = sounds.rootEnds ? 1 : 0;
  header.soundCount = sounds.words;
  header.longestSound = sounds.longest;
  header.soundArcCount = sounds.arcs;
  header.soundBits = {sounds.labelBits, sounds.targetBits, sounds.beforeBits, sounds.lengthBits};
  header.identityBytes = identity.size();
  const auto sections = sectionBytes(tables_);
  // The offsets are worked out before anything is laid out, since the header that holds them comes
  // first. An identity of 45 bytes ends at 349, so the first section starts at 352.
  std::uint64_t offset = aligned(sizeof header + identity.size());
  for (std::size_t s = 0; s < kSectionCount; ++s) {
    header.sections[s] = {offset, sections[s].size() / kElementBytes[s]};
    offset = aligned(offset + sections[s].size());
  }
  header.totalBytes = offset;

  std::vector<char> image;
  image.reserve(offset);
  // Pads with zeros to the next multiple of 8, the same step as the offsets above took; if the two
  // differed, sections would not lie where the header says.
  const auto put = [&](const void* bytes, std::size_t size) {
    image.insert(image.end(), static_cast<const char*>(bytes),
                 static_cast<const char*>(bytes) + size);
    image.resize(aligned(image.size()));
  };
  put(&header, sizeof header);
  // The identity must follow the header directly, where map looks for it, so any padding put added
  // is cut off. A header of 304 bytes gets none.
  image.resize(sizeof header);
  put(identity.data(), identity.size());
  for (const auto& bytes : sections) put(bytes.data(), bytes.size());

  return host::writeWholeFile(file, {std::as_bytes(std::span(image))});
}

}  // namespace lexivet::dictionary
