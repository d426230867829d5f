/*
 * Checks the binary reader against bytes made by the matching writer and against damaged bytes
 * written out by hand. Fixed-size values are little-endian, and a string is its length in bytes,
 * packed seven bits to a byte, followed by UTF-8. The reader does not throw on bad input: a failed
 * read returns zero or an empty value and records an error, which the caller finds through Ok and
 * Error.
 */
#include "engine/io/BinaryReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/BinaryWriter.h"

using engine::BinaryReader;
using engine::BinaryWriter;

TEST(BinaryReaderTest, ReadsBackEveryTypeTheWriterWrote) {
    BinaryWriter w;
    w.WriteByte(0xAB);
    w.WriteSByte(-5);
    w.WriteBoolean(true);
    w.WriteInt16(-12345);
    w.WriteUInt16(54321);
    w.WriteInt32(std::numeric_limits<int32_t>::min());
    w.WriteUInt32(0xDEADBEEF);
    w.WriteInt64(-1234567890123456789LL);
    w.WriteUInt64(0xFEDCBA9876543210ULL);
    w.WriteSingle(-1.5f);
    w.WriteDouble(3.141592653589793);
    w.WriteString("Příliš žluťoučký кот");
    // A negative number takes the full five bytes, FF FF FF FF 0F, as its 32 bits are packed
    // without regard to sign.
    w.Write7BitEncodedInt(-1);
    w.WriteString("");

    // The reads have to follow the order of the writes, since the bytes carry no type marks. The
    // second argument names the data in error messages.
    BinaryReader r(w.Bytes(), "sample");
    EXPECT_EQ(r.ReadByte(), 0xAB);
    EXPECT_EQ(r.ReadSByte(), -5);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadInt16(), -12345);
    EXPECT_EQ(r.ReadUInt16(), 54321);
    EXPECT_EQ(r.ReadInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(r.ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadInt64(), -1234567890123456789LL);
    EXPECT_EQ(r.ReadUInt64(), 0xFEDCBA9876543210ULL);
    EXPECT_EQ(r.ReadSingle(), -1.5f);
    EXPECT_EQ(r.ReadDouble(), 3.141592653589793);
    EXPECT_EQ(r.ReadString(), "Příliš žluťoučký кот");
    EXPECT_EQ(r.Read7BitEncodedInt(), -1);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(r.Ok()) << r.Error();
    // Nothing is left over, so each read took exactly as many bytes as its write put down.
    EXPECT_TRUE(r.AtEnd());
}

TEST(BinaryReaderTest, LittleEndianLayoutMatchesTheFileFormats) {
    // A progress file with one six-letter level at 3 stars is exactly these 13 bytes.
    BinaryWriter w;
    w.WriteInt32(1);
    w.WriteString("level1");
    w.WriteInt16(3);
    // Four bytes of number, one of length, six letters and two bytes of number.
    const std::vector<uint8_t> expected = {1, 0, 0, 0, 6, 'l', 'e', 'v', 'e', 'l', '1', 3, 0};
    EXPECT_EQ(w.Bytes(), expected);

    BinaryWriter lengths;
    lengths.WriteString(std::string(300, 'x'));
    // The low seven bits, 0x2C, come first, with the top bit set to say that another byte follows;
    // the rest, 300 >> 7 = 2, is the second byte.
    EXPECT_EQ(lengths.Bytes()[0], 0xAC);  // 300 = 0b10_0101100
    EXPECT_EQ(lengths.Bytes()[1], 0x02);
    EXPECT_EQ(lengths.Size(), 302u);
}

TEST(BinaryReaderTest, ReadPastTheEndFailsOnceAndStaysFailed) {
    const std::vector<uint8_t> bytes = {1, 2, 3, 4, 5, 6};
    BinaryReader r(bytes, "level01");
    EXPECT_EQ(r.ReadInt32(), 0x04030201);
    // A failed read gives zero, not a number pieced together from the two bytes that are there.
    EXPECT_EQ(r.ReadInt32(), 0);  // only two bytes left
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Error(), "ReadInt32 at offset 4 of level01: needs 4 bytes, 2 left");
    // Later reads that would fit are refused too, and the first error is kept.
    EXPECT_EQ(r.ReadByte(), 0);
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_TRUE(r.ReadBytes(1).empty());
    EXPECT_EQ(r.Error(), "ReadInt32 at offset 4 of level01: needs 4 bytes, 2 left");
    // Two bytes were never read, but a failed reader reports none left, so a loop on Remaining
    // ends.
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(BinaryReaderTest, RejectsBadStringLengths) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // Four length bytes carry 28 bits, so the fifth may add only four: 0x0F still fits and gives
    // -1, while 0x1F is too big. A lone 0x80 promises another byte, so its error is at offset 1.
    const Case cases[] = {
        {"length beyond the end", {5, 'a', 'b'}, "ReadString at offset 0: length 5 but 2 bytes left"},
        {"six length bytes",
         {0x80, 0x80, 0x80, 0x80, 0x80, 0x00},
         "Read7BitEncodedInt at offset 0: more than 32 bits"},
        {"fifth byte too big",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x1F},
         "Read7BitEncodedInt at offset 0: more than 32 bits"},
        {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "ReadString at offset 0: negative length -1"},
        {"length cut short", {0x80}, "Read7BitEncodedInt at offset 1: needs 1 bytes, 0 left"},
        {"empty", {}, "Read7BitEncodedInt at offset 0: needs 1 bytes, 0 left"},
    };
    for (const auto& c : cases) {
        BinaryReader r(c.bytes);
        EXPECT_EQ(r.ReadString(), "") << c.what;
        EXPECT_FALSE(r.Ok()) << c.what;
        EXPECT_EQ(r.Error(), c.error) << c.what;
    }
}

TEST(BinaryReaderTest, InvalidUtf8BecomesReplacementCharacters) {
    const std::vector<uint8_t> bytes = {7, 'a', 0xC3, 'b', 0xED, 0xA0, 0x80, 0xFF};
    BinaryReader r(bytes);
    // Each bad byte becomes one U+FFFD: C3 lacks its second byte, ED A0 80 encodes a surrogate and
    // counts as three, and FF is never valid. The literal is split because "b" is a hex digit and
    // would join the escape before it.
    EXPECT_EQ(r.ReadString(),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(r.Ok());
}

TEST(BinaryReaderTest, FloatsKeepTheirBits) {
    BinaryWriter w;
    w.WriteSingle(std::numeric_limits<float>::quiet_NaN());
    w.WriteDouble(-std::numeric_limits<double>::infinity());
    BinaryReader r(w.Bytes());
    // NaN is not equal to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(r.ReadSingle()));
    EXPECT_EQ(r.ReadDouble(), -std::numeric_limits<double>::infinity());
}
