/*
 * Checks the encoder and decoder of the truck record byte for byte. Expected streams are written
 * by hand through a small byte builder that never calls the encoder, so a mistake made alike in
 * encoding and decoding still shows. The same hand-built prefix yields the offsets that the damage
 * cases use to reach a chosen field. The tests move from exact streams through round trips and
 * truncations to deliberate damage, which must be refused with a message that names the field or
 * position.
 */
#include "game/data/TruckGameDataFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace fm {
namespace {

using Stream = std::vector<std::uint8_t>;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

/// Builds expected streams by hand from the record layout, independent of the encoder.
class Bytes {
 public:
  Bytes& U8(std::uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  // Writes the low byte first whatever the host's byte order: 1500 is 0x5DC and becomes DC 05 00
  // 00. The unsigned copy keeps the shifts well defined for negative values, so -1 gives four FF
  // bytes.
  Bytes& Int32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return *this;
  }
  /// Our strings are all shorter than 128 bytes, so one length byte.
  Bytes& String(std::string_view text) {
    // Seven bits of a length byte hold the number and the eighth announces another byte, so a
    // longer string would need a second length byte and shift every offset behind it.
    EXPECT_LT(text.size(), 128u);
    bytes_.push_back(static_cast<std::uint8_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  Stream Take() const { return bytes_; }

 private:
  Stream bytes_;
};

/// Header, library and class records: the part every stream shares.
Bytes Prefix() {
  Bytes b;
  b.U8(0).Int32(1).Int32(-1).Int32(1).Int32(0);
  // The 17 header bytes put this record at byte 17. Its 65-character name has its length at byte
  // 22 and ends at byte 87, so the class record starts at 88. Changing the name moves these
  // offsets, some of which the damage cases write as plain numbers.
  b.U8(12).Int32(2).String("Furrowmark, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
  b.U8(5).Int32(1).String("TruckGameData").Int32(6);
  b.String("IsAdsRemoved").String("TotalCash").String("IsTrucksDataPopulated");
  b.String("TotalTrucks").String("CurrentTruck").String("TruckUnlockedOrNot");
  // Two rows of six bytes in the order of the member names: first the member types, then the
  // primitive types. The last column belongs to TruckUnlockedOrNot.
  b.U8(0).U8(0).U8(0).U8(0).U8(0).U8(7);
  b.U8(1).U8(8).U8(1).U8(8).U8(8).U8(1);
  b.Int32(2);
  return b;
}

// Offsets into a stream, from the hand-built prefix.
const std::size_t kValuesAt = Prefix().Take().size();
// The values start at byte 216. Stepping back over the 4-byte library id and six type bytes gives
// 206 here, and six more give 200 for the member types. The constants are initialised from top to
// bottom, so each one may use only those above it.
const std::size_t kPrimitiveTypesAt = kValuesAt - 4 - 6;
const std::size_t kMemberTypesAt = kPrimitiveTypesAt - 6;
// The five plain members take 1 + 4 + 1 + 4 + 4 = 14 bytes, which puts the reference at 230, the
// array at 235, its length at 240 and the first flag at 245. A stream without flags has its null
// record at 230 and ends at 231.
const std::size_t kReferenceAt = kValuesAt + 14;
const std::size_t kArrayAt = kReferenceAt + 5;
const std::size_t kArrayLengthAt = kArrayAt + 5;
const std::size_t kFlagsAt = kArrayLengthAt + 5;

TruckGameData Populated() {
  TruckGameData data;
  data.IsAdsRemoved = true;
  data.TotalCash = 1500;
  data.IsTrucksDataPopulated = true;
  data.TotalTrucks = 3;
  data.CurrentTruck = 1;
  data.TruckUnlockedOrNot = std::vector<bool>{true, false, true};
  return data;
}

// Gives the offset of the first match, so a text that occurs twice resolves to the earlier place.
// A missing text fails the test and is printed.
std::size_t Find(const Stream& stream, std::string_view text) {
  auto at = std::search(stream.begin(), stream.end(), text.begin(), text.end());
  EXPECT_NE(at, stream.end()) << text;
  return static_cast<std::size_t>(at - stream.begin());
}

// Overwrites four bytes in place and leaves the stream's length alone. The indexing is unchecked,
// so the caller must keep at + 4 within the stream.
void PutInt32(Stream& stream, std::size_t at, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) stream[at + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(TruckGameDataFormat, FreshRecordIsExactly232Bytes) {
  Stream expected = Prefix().U8(0).Int32(0).U8(0).Int32(0).Int32(0).U8(10).U8(11).Take();
  ASSERT_EQ(expected.size(), 232u);

  EXPECT_EQ(TruckGameDataFormat::Encode(TruckGameData{}), expected);
  EXPECT_EQ(TruckGameDataFormat::Decode(expected), TruckGameData{});
}

TEST(TruckGameDataFormat, PopulatedRecordWithThreeFlagsIsExactly249Bytes) {
  Bytes b = Prefix();
  b.U8(1).Int32(1500).U8(1).Int32(3).Int32(1);
  b.U8(9).Int32(3);
  // The array repeats object id 3 from the reference just before it, then gives length 3, element
  // type 1 and the flags. The total is 216 + 14 + 5 + 10 + 3 + 1 = 249 bytes.
  b.U8(15).Int32(3).Int32(3).U8(1).U8(1).U8(0).U8(1);
  b.U8(11);
  Stream expected = b.Take();
  ASSERT_EQ(expected.size(), 249u);

  EXPECT_EQ(TruckGameDataFormat::Encode(Populated()), expected);
  EXPECT_EQ(TruckGameDataFormat::Decode(expected), Populated());
}

TEST(TruckGameDataFormat, RoundTripsEveryKindOfRecord) {
  std::vector<bool> forty(40);
  for (std::size_t i = 0; i < forty.size(); ++i) forty[i] = i % 3 == 0;
  // A missing flag list and an empty one are different records: the first ends in a null record,
  // the second still writes a reference and an array of length 0. Both 32-bit limits appear in
  // each of the three integer members.
  const std::vector<TruckGameData> records = {
      {},
      Populated(),
      {false, -250, true, 5, 4, std::vector<bool>{true, false, false, true, false}},
      {true, kMin, false, kMax, kMin, std::nullopt},
      {false, kMax, true, kMin, kMax, std::vector<bool>{false}},
      {false, 0, true, 0, 0, std::vector<bool>{}},
      {true, 123456, true, 40, 39, forty},
  };
  for (const TruckGameData& record : records) {
    Stream stream = TruckGameDataFormat::Encode(record);
    std::size_t flags = record.TruckUnlockedOrNot ? record.TruckUnlockedOrNot->size() : 0;
    // With a list, 246 bytes are fixed and each flag adds one, so the record with forty flags
    // takes 286.
    EXPECT_EQ(stream.size(), record.TruckUnlockedOrNot ? 246 + flags : 232u);

    std::string why;
    EXPECT_EQ(TruckGameDataFormat::Decode(stream, &why), record) << why;
    EXPECT_EQ(why, "");
  }
}

TEST(TruckGameDataFormat, EveryTruncationIsRejectedWithItsPosition) {
  for (const TruckGameData& record : {TruckGameData{}, Populated()}) {
    Stream stream = TruckGameDataFormat::Encode(record);
    // The loop stops short of the full size, so the intact stream is never tried. The first
    // missing byte has the index length, which is the position the message must give.
    for (std::size_t length = 0; length < stream.size(); ++length) {
      std::string why;
      auto decoded = TruckGameDataFormat::Decode(std::span(stream).first(length), &why);
      EXPECT_FALSE(decoded.has_value()) << "length " << length;
      // Inside the array the length field is what disagrees with the shortened stream.
      bool explained = Contains(why, "truncated at byte " + std::to_string(length)) ||
                       (length >= kFlagsAt && Contains(why, "disagrees"));
      EXPECT_TRUE(explained) << "length " << length << ": " << why;
    }
  }
}

// with_array chooses between the populated and the fresh record, and reason need only be a part of
// the decoder's message.
struct Damage {
  const char* name;
  bool with_array;
  std::function<void(Stream&)> apply;
  const char* reason;
};

TEST(TruckGameDataFormat, DamagedStreamsAreRejectedWithAReason) {
  // A claimed array length of 4 would swallow the end record at byte 248 as a flag, and a length
  // of 2 would leave a byte over, so both must fail although the remaining bytes are intact.
  const std::vector<Damage> cases = {
      {"header record type", true, [](Stream& s) { s[0] = 1; }, "expected record SerializationHeader at byte 0"},
      {"root id", true, [](Stream& s) { PutInt32(s, 1, 2); }, "expected root id 1 at byte 1, found 2"},
      {"header id", true, [](Stream& s) { PutInt32(s, 5, 0); }, "header id"},
      {"major version", true, [](Stream& s) { PutInt32(s, 9, 2); }, "major version"},
      {"library record type", true, [](Stream& s) { s[17] = 13; }, "expected record BinaryLibrary at byte 17"},
      {"library id", true, [](Stream& s) { PutInt32(s, 18, 3); }, "expected library id 2 at byte 18"},
      {"library name", true, [](Stream& s) { s[Find(s, "Version")] = 'v'; }, "expected library name Furrowmark"},
      {"library name length", true, [](Stream& s) { s[22] = 64; }, "(length 65, found 64)"},
      {"class record type", true, [](Stream& s) { s[88] = 4; }, "expected record ClassWithMembersAndTypes"},
      {"class name", true, [](Stream& s) { s[Find(s, "GameData")] = 'g'; }, "expected class name TruckGameData"},
      {"member count", true, [](Stream& s) { PutInt32(s, Find(s, "IsAds") - 5, 7); }, "member count 6"},
      {"member name", true, [](Stream& s) { s[Find(s, "TotalCash") + 3] ^= 0x20; },
       "expected member name TotalCash"},
      {"member type", true, [](Stream& s) { s[kMemberTypesAt + 5] = 0; }, "member type of TruckUnlockedOrNot"},
      {"primitive type", true, [](Stream& s) { s[kPrimitiveTypesAt + 1] = 9; }, "primitive type of TotalCash"},
      {"class library id", true, [](Stream& s) { PutInt32(s, kValuesAt - 4, 3); }, "class library id"},
      {"boolean 2", true, [](Stream& s) { s[kValuesAt] = 2; }, "IsAdsRemoved at byte 216 is 2, not 0 or 1"},
      {"boolean 255", true, [](Stream& s) { s[kValuesAt + 5] = 255; }, "IsTrucksDataPopulated"},
      {"flag 2", true, [](Stream& s) { s[kFlagsAt + 1] = 2; }, "TruckUnlockedOrNot flag 1"},
      {"member value record", true, [](Stream& s) { s[kReferenceAt] = 8; }, "MemberReference or ObjectNull"},
      {"reference id", true, [](Stream& s) { PutInt32(s, kReferenceAt + 1, 4); }, "reference id 3"},
      {"array object id", true, [](Stream& s) { PutInt32(s, kArrayAt + 1, 4); }, "array object id 3"},
      {"array element type", true, [](Stream& s) { s[kArrayLengthAt + 4] = 8; }, "array element type 1"},
      {"negative length", true, [](Stream& s) { PutInt32(s, kArrayLengthAt, -1); }, "negative array length -1"},
      {"length too long", true, [](Stream& s) { PutInt32(s, kArrayLengthAt, 4); }, "array length 4"},
      {"length too short", true, [](Stream& s) { PutInt32(s, kArrayLengthAt, 2); }, "disagrees"},
      {"length huge", true, [](Stream& s) { PutInt32(s, kArrayLengthAt, kMax); }, "disagrees"},
      {"end record", true, [](Stream& s) { s.back() = 0; }, "expected record MessageEnd"},
      {"end record without array", false, [](Stream& s) { s.back() = 0; }, "expected record MessageEnd"},
      {"byte after array", true, [](Stream& s) { s.push_back(11); }, "disagrees"},
      {"trailing byte", false, [](Stream& s) { s.push_back(0); }, "1 trailing byte"},
      {"array without reference", false,
       [](Stream& s) { s.insert(s.end() - 1, {15, 3, 0, 0, 0, 0, 0, 0, 0, 1}); }, "without a MemberReference"},
      {"reference without array", true, [](Stream& s) { s.erase(s.begin() + kArrayAt, s.end() - 1); },
       "refers to object 3"},
      {"overlong string length", true,
       [](Stream& s) {
         std::size_t at = Find(s, "TotalCash") - 1;
         // 0x89 is 9 with the continuation bit set, and the added 0x00 contributes nothing. The
         // length is still 9 but spelt in two bytes, and that must be refused.
         s[at] = 0x89;
         s.insert(s.begin() + at + 1, 0x00);
       },
       "malformed string length"},
      {"string length beyond 32 bits", true,
       [](Stream& s) {
         std::size_t at = Find(s, "TotalCash") - 1;
         s[at] = 0xFF;
         // Each length byte carries seven bits. The four FF bytes fill bits 0 to 27 and 0x1F adds
         // five more, reaching bit 32, one past what 32 bits can hold.
         s.insert(s.begin() + at + 1, {0xFF, 0xFF, 0xFF, 0x1F});
       },
       "malformed string length"},
      {"long string length", true,
       [](Stream& s) {
         std::size_t at = Find(s, "TotalCash") - 1;
         // 0xC8 followed by 0x01 means 72 + 128 = 200. The spelling is well formed, so the refusal
         // has to come from comparing it with the expected length 9.
         s[at] = 0xC8;
         s.insert(s.begin() + at + 1, 0x01);
       },
       "expected member name TotalCash at byte 124 (length 9, found 200)"},
  };
  for (const Damage& damage : cases) {
    Stream stream = TruckGameDataFormat::Encode(damage.with_array ? Populated() : TruckGameData{});
    damage.apply(stream);
    std::string why;
    EXPECT_FALSE(TruckGameDataFormat::Decode(stream, &why).has_value()) << damage.name;
    EXPECT_TRUE(Contains(why, damage.reason)) << damage.name << ": " << why;
    // The reason pointer is optional, and leaving it out must not change the verdict.
    EXPECT_FALSE(TruckGameDataFormat::Decode(stream).has_value()) << damage.name << " without why";
  }
}

}  // namespace
}  // namespace fm
