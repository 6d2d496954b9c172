/*
 * Turns a TruckGameData record into its byte stream and back, with both directions driven by the
 * same constants and member table. Encode appends records to a StreamWriter in one fixed order;
 * Decode pulls them through a StreamReader in that same order: header and class description,
 * member values, then the optional flag list and the end record. The reader carries the position
 * and the first failure between the helpers, so Decode itself tests for failure once, at the end.
 * A stream without a flag list is 232 bytes; one with n flags is 246 + n.
 */
#include "game/data/TruckGameDataFormat.h"

#include <array>
#include <cstring>

namespace fm {

namespace {

// The numbers are the type bytes stored in the file, so they must keep their values; a new record
// kind also needs a case in RecordName.
enum class RecordType : std::uint8_t {
  SerializationHeader = 0,
  ClassWithMembersAndTypes = 5,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ArraySinglePrimitive = 15,
};

// Takes a raw byte because it also names bytes that match no record kind. The enum has a fixed
// underlying type, so casting a value without an enumerator, such as 200, is defined and drops out
// of the switch to "unknown".
const char* RecordName(std::uint8_t type) {
  switch (static_cast<RecordType>(type)) {
    case RecordType::SerializationHeader: return "SerializationHeader";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
  }
  return "unknown";
}

std::uint8_t Code(RecordType type) { return static_cast<std::uint8_t>(type); }

std::string Found(std::uint8_t type) {
  return "record type " + std::to_string(type) + " (" + RecordName(type) + ")";
}

// These ids tie the records together. kRootId names the object stored under kClassId, so the two
// must stay equal; kLibraryId links the class to its library record, and kArrayId links the last
// member to the array record. One error text in ReadArrayAndEnd spells out object 3 and has to
// follow kArrayId.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kClassId = 1;
constexpr std::int32_t kArrayId = 3;
constexpr std::string_view kClassName = "TruckGameData";

constexpr std::uint8_t kBinaryTypePrimitive = 0;
constexpr std::uint8_t kBinaryTypePrimitiveArray = 7;
constexpr std::uint8_t kPrimitiveBoolean = 1;
constexpr std::uint8_t kPrimitiveInt32 = 8;

struct Member {
  std::string_view name;
  std::uint8_t binary_type;
  std::uint8_t primitive_type;
};

// One row per member, in stored order. The class description is written and checked from this
// table, but the values are handled by hand in Encode and Decode, so adding or moving a row means
// changing both in step.
constexpr std::array<Member, 6> kMembers{{
    {"IsAdsRemoved", kBinaryTypePrimitive, kPrimitiveBoolean},
    {"TotalCash", kBinaryTypePrimitive, kPrimitiveInt32},
    {"IsTrucksDataPopulated", kBinaryTypePrimitive, kPrimitiveBoolean},
    {"TotalTrucks", kBinaryTypePrimitive, kPrimitiveInt32},
    {"CurrentTruck", kBinaryTypePrimitive, kPrimitiveInt32},
    {"TruckUnlockedOrNot", kBinaryTypePrimitiveArray, kPrimitiveBoolean},
}};

class StreamWriter {
 public:
  void Byte(std::uint8_t value) { bytes_.push_back(value); }
  void Record(RecordType type) { Byte(Code(type)); }
  void Bool(bool value) { Byte(value ? 1 : 0); }

  void Int32(std::int32_t value) {
    // Low byte first. Shifting the unsigned bit pattern makes negatives work too: 1000 becomes E8
    // 03 00 00 and -1 becomes FF FF FF FF.
    auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
  }

  void String(std::string_view text) {
    // Writes the prefix that StreamReader::Length reads. 200 goes out as C8 then 01, since its low
    // seven bits are 48 and 1 remains; the 13 bytes of the class name need just 0D.
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
      Byte(static_cast<std::uint8_t>(length | 0x80));
      length >>= 7;
    }
    Byte(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }

  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

/// Reads with a sticky failure: after the first fault every read yields zero and only the first
/// reason is kept, so the decoder reads straight through and checks where a value is used.
class StreamReader {
 public:
  explicit StreamReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  std::size_t Position() const { return position_; }
  // The subtraction can't wrap: position_ moves only after Need has confirmed that the bytes are
  // there.
  std::size_t Left() const { return bytes_.size() - position_; }

  void Fail(const std::string& reason) {
    if (why_.empty()) why_ = reason;
  }

  std::uint8_t Byte(std::string_view what) {
    if (!Need(1, what)) return 0;
    return bytes_[position_++];
  }

  std::int32_t Int32(std::string_view what) {
    if (!Need(4, what)) return 0;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[position_++]) << (8 * i);
    return static_cast<std::int32_t>(bits);
  }

  bool Bool(std::string_view what) {
    std::size_t at = position_;
    std::uint8_t value = Byte(what);
    if (value > 1) {
      Fail(std::string(what) + " at byte " + std::to_string(at) + " is " + std::to_string(value) + ", not 0 or 1");
    }
    return value == 1;
  }

  void ExpectRecord(RecordType expected) {
    std::size_t at = position_;
    std::uint8_t found = Byte(RecordName(Code(expected)));
    if (Ok() && found != Code(expected)) {
      Fail("expected record " + std::string(RecordName(Code(expected))) + " at byte " + std::to_string(at) +
           ", found " + Found(found));
    }
  }

  void ExpectByte(std::uint8_t expected, std::string_view what) {
    std::size_t at = position_;
    std::uint8_t found = Byte(what);
    if (Ok() && found != expected) Mismatch(what, std::to_string(expected), at, std::to_string(found));
  }

  void ExpectInt32(std::int32_t expected, std::string_view what) {
    std::size_t at = position_;
    std::int32_t found = Int32(what);
    if (Ok() && found != expected) Mismatch(what, std::to_string(expected), at, std::to_string(found));
  }

  void ExpectString(std::string_view expected, std::string_view what) {
    std::string label = std::string(what) + " " + std::string(expected);
    std::size_t at = position_;
    std::uint32_t length = Length(label);
    if (!Ok()) return;
    // The length is compared first, so memcmp below can't read past the end of expected.
    if (length != expected.size()) {
      Fail("expected " + label + " at byte " + std::to_string(at) + " (length " + std::to_string(expected.size()) +
           ", found " + std::to_string(length) + ")");
      return;
    }
    if (!Need(length, label)) return;
    if (std::memcmp(bytes_.data() + position_, expected.data(), length) != 0) {
      Fail("expected " + label + " at byte " + std::to_string(at));
    }
    position_ += length;
  }

 private:
  bool Need(std::size_t count, std::string_view what) {
    if (!Ok()) return false;
    if (Left() >= count) return true;
    // A read is refused whole: with 3 bytes left, Int32 consumes none of them. The reported offset
    // is the end of the data, not where the read began.
    Fail("truncated at byte " + std::to_string(bytes_.size()) + " (reading " + std::string(what) + ")");
    return false;
  }

  void Mismatch(std::string_view what, const std::string& expected, std::size_t at, const std::string& found) {
    Fail("expected " + std::string(what) + " " + expected + " at byte " + std::to_string(at) + ", found " + found);
  }

  /// Seven bits a byte, low first, high bit set while more follow; at most five bytes. Only the
  /// shortest form is accepted, since that is the only one the encoder writes.
  std::uint32_t Length(std::string_view what) {
    std::size_t at = position_;
    std::uint32_t value = 0;
    for (int i = 0; i < 5; ++i) {
      std::uint8_t part = Byte(what);
      if (!Ok()) return 0;
      value |= static_cast<std::uint32_t>(part & 0x7F) << (7 * i);
      if ((part & 0x80) == 0) {
        // A last byte of zero after the first adds nothing, so 8D 00 is refused as a longer
        // spelling of 13. The fifth byte lands at bit 28 and up; allowing at most 07 there caps
        // the length at 2147483647. A fifth byte with its high bit set ends the loop and also
        // fails below.
        bool overlong = i > 0 && part == 0;
        bool too_large = i == 4 && part > 0x07;
        if (overlong || too_large) break;
        return value;
      }
    }
    Fail("malformed string length at byte " + std::to_string(at) + " (" + std::string(what) + ")");
    return 0;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  std::string why_;
};

// Keeps nothing it reads: each field must equal the constant Encode writes. On success the reader
// stands at offset 216, where the member values start.
void ReadHeaderAndClass(StreamReader& in) {
  in.ExpectRecord(RecordType::SerializationHeader);
  in.ExpectInt32(kRootId, "root id");
  in.ExpectInt32(kHeaderId, "header id");
  in.ExpectInt32(kMajorVersion, "major version");
  in.ExpectInt32(kMinorVersion, "minor version");

  in.ExpectRecord(RecordType::BinaryLibrary);
  in.ExpectInt32(kLibraryId, "library id");
  in.ExpectString(TruckGameDataFormat::kLibraryName, "library name");

  in.ExpectRecord(RecordType::ClassWithMembersAndTypes);
  in.ExpectInt32(kClassId, "object id");
  in.ExpectString(kClassName, "class name");
  in.ExpectInt32(static_cast<std::int32_t>(kMembers.size()), "member count");
  for (const Member& member : kMembers) in.ExpectString(member.name, "member name");
  for (const Member& member : kMembers) in.ExpectByte(member.binary_type, "member type of " + std::string(member.name));
  for (const Member& member : kMembers) {
    in.ExpectByte(member.primitive_type, "primitive type of " + std::string(member.name));
  }
  in.ExpectInt32(kLibraryId, "class library id");
}

/// The ArraySinglePrimitive record after its type byte.
std::vector<bool> ReadFlags(StreamReader& in) {
  in.ExpectInt32(kArrayId, "array object id");
  std::size_t length_at = in.Position();
  std::int32_t length = in.Int32("array length");
  if (in.Ok() && length < 0) {
    in.Fail("negative array length " + std::to_string(length) + " at byte " + std::to_string(length_at));
  }
  // Read before the size check, which counts what is left after this byte: with 3 flags exactly 4
  // bytes must remain. The Ok test there also keeps a negative length away from the cast.
  in.ExpectByte(kPrimitiveBoolean, "array element type");
  // Only the flags and the end record may follow; checking first also keeps a damaged length
  // from asking for a huge allocation.
  if (in.Ok() && static_cast<std::size_t>(length) + 1 != in.Left()) {
    in.Fail("array length " + std::to_string(length) + " at byte " + std::to_string(length_at) +
            " disagrees with the " + std::to_string(in.Left()) + " bytes left");
  }
  if (!in.Ok()) return {};

  std::vector<bool> flags;
  flags.reserve(static_cast<std::size_t>(length));
  for (std::int32_t i = 0; i < length && in.Ok(); ++i) {
    flags.push_back(in.Bool("TruckUnlockedOrNot flag " + std::to_string(i)));
  }
  return flags;
}

/// What follows the member values: the array (when referenced) and the end record, nothing more.
std::optional<std::vector<bool>> ReadArrayAndEnd(StreamReader& in) {
  // An absent list is stored as ObjectNull followed at once by the end record; a present one as a
  // reference, the array record and the end record. An empty list still counts as present: its
  // length 0 decodes to an empty vector, not to nullopt.
  std::size_t value_at = in.Position();
  std::uint8_t value = in.Byte("TruckUnlockedOrNot");
  bool referenced = value == Code(RecordType::MemberReference);
  if (in.Ok() && !referenced && value != Code(RecordType::ObjectNull)) {
    in.Fail("expected MemberReference or ObjectNull for TruckUnlockedOrNot at byte " + std::to_string(value_at) +
            ", found " + Found(value));
  }
  if (referenced) in.ExpectInt32(kArrayId, "TruckUnlockedOrNot reference id");

  std::size_t next_at = in.Position();
  std::uint8_t next = in.Byte("record after the members");
  // The byte just read is either the array's type byte, which ReadFlags expects to be consumed
  // already, or the end record itself. That is why only the array branch calls ExpectRecord for
  // the end.
  bool array_follows = next == Code(RecordType::ArraySinglePrimitive);
  if (in.Ok() && referenced && !array_follows) {
    in.Fail("TruckUnlockedOrNot refers to object 3 but byte " + std::to_string(next_at) + " starts " + Found(next) +
            ", not the array");
  } else if (in.Ok() && !referenced && array_follows) {
    in.Fail("array record at byte " + std::to_string(next_at) + " without a MemberReference to it");
  }

  std::optional<std::vector<bool>> flags;
  if (in.Ok() && referenced) {
    flags = ReadFlags(in);
    in.ExpectRecord(RecordType::MessageEnd);
  } else if (in.Ok() && next != Code(RecordType::MessageEnd)) {
    in.Fail("expected record MessageEnd at byte " + std::to_string(next_at) + ", found " + Found(next));
  }
  if (in.Ok() && in.Left() != 0) {
    in.Fail(std::to_string(in.Left()) + (in.Left() == 1 ? " trailing byte" : " trailing bytes") +
            " after the end record at byte " + std::to_string(in.Position()));
  }
  return flags;
}

}  // namespace

std::vector<std::uint8_t> TruckGameDataFormat::Encode(const TruckGameData& data) {
  StreamWriter out;
  out.Record(RecordType::SerializationHeader);
  out.Int32(kRootId);
  out.Int32(kHeaderId);
  out.Int32(kMajorVersion);
  out.Int32(kMinorVersion);

  out.Record(RecordType::BinaryLibrary);
  out.Int32(kLibraryId);
  out.String(kLibraryName);

  out.Record(RecordType::ClassWithMembersAndTypes);
  out.Int32(kClassId);
  out.String(kClassName);
  out.Int32(static_cast<std::int32_t>(kMembers.size()));
  for (const Member& member : kMembers) out.String(member.name);
  for (const Member& member : kMembers) out.Byte(member.binary_type);
  for (const Member& member : kMembers) out.Byte(member.primitive_type);
  out.Int32(kLibraryId);

  out.Bool(data.IsAdsRemoved);
  out.Int32(data.TotalCash);
  out.Bool(data.IsTrucksDataPopulated);
  out.Int32(data.TotalTrucks);
  out.Int32(data.CurrentTruck);
  if (data.TruckUnlockedOrNot) {
    // The member's value is just this reference; the array follows as its own record under the
    // same id.
    out.Record(RecordType::MemberReference);
    out.Int32(kArrayId);
    out.Record(RecordType::ArraySinglePrimitive);
    out.Int32(kArrayId);
    out.Int32(static_cast<std::int32_t>(data.TruckUnlockedOrNot->size()));
    out.Byte(kPrimitiveBoolean);
    for (bool flag : *data.TruckUnlockedOrNot) out.Bool(flag);
  } else {
    out.Record(RecordType::ObjectNull);
  }
  out.Record(RecordType::MessageEnd);
  return out.Take();
}

std::optional<TruckGameData> TruckGameDataFormat::Decode(std::span<const std::uint8_t> bytes, std::string* why) {
  StreamReader in(bytes);
  ReadHeaderAndClass(in);

  TruckGameData data;
  // These reads must keep the order of the writes in Encode. After a failure they yield false and
  // 0, which the check below keeps from the caller.
  data.IsAdsRemoved = in.Bool("IsAdsRemoved");
  data.TotalCash = in.Int32("TotalCash");
  data.IsTrucksDataPopulated = in.Bool("IsTrucksDataPopulated");
  data.TotalTrucks = in.Int32("TotalTrucks");
  data.CurrentTruck = in.Int32("CurrentTruck");
  data.TruckUnlockedOrNot = ReadArrayAndEnd(in);

  // The reason is written only on failure; after a success `why` keeps its former content.
  if (!in.Ok()) {
    if (why != nullptr) *why = in.Why();
    return std::nullopt;
  }
  return data;
}

}  // namespace fm
