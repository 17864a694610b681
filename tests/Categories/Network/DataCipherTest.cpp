/*
 * Checks the Base64 and hexadecimal forms of byte strings against known pairs, then by encoding
 * and decoding data of many lengths. Encoding is exact about fill and line breaks, while decoding
 * passes over line breaks and equals signs wherever they stand. The hexadecimal functions are
 * tested one way, from bytes to text.
 */
#include <gtest/gtest.h>

#include "Categories/Network/DataCipher.h"

TEST(Base64Test, EncodesWithFillAndLinesOfSixtyFourCharacters) {
    struct Case {
        Bytes data;
        // When set, CR LF goes between full lines and never after the last: 48 bytes make exactly
        // 64 characters and no break, 49 bytes start a second line.
        bool lines;
        std::string text;
    } cases[] = {
        {{}, true, ""},
        {bytesFromString("f"), true, "Zg=="},
        {bytesFromString("fo"), true, "Zm8="},
        {bytesFromString("foo"), true, "Zm9v"},
        {bytesFromString("foobar"), false, "Zm9vYmFy"},
        {{0xFB, 0xFF}, false, "+/8="},
        {Bytes(48, 0), true, std::string(64, 'A')},
        {Bytes(49, 0), true, std::string(64, 'A') + "\r\nAA=="},
        {Bytes(49, 0), false, std::string(64, 'A') + "AA=="},
        {Bytes(96, 0), true, std::string(64, 'A') + "\r\n" + std::string(64, 'A')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64EncodedStringWithSeparateLines(c.data, c.lines), c.text);
        if (c.lines) {
            EXPECT_EQ(base64EncodedString(c.data), c.text);
        }
    }
}

TEST(Base64Test, DecodesLenientlySkippingWhatIsNotInTheAlphabet) {
    // The Y left over in Zm9vY holds 6 bits, less than a byte, and is dropped.
    struct Case {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"Zm9v\r\nYmFy", "foobar"},
        {"Zm9v=\nYmFy==", "foobar"},
        {"Zg==", "f"},
        {"Zm8", "fo"},
        {"Zm9vY", "foo"},
        {"Z", ""},
        {"Zm9v中", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(stringFromBytes(dataFromBase64String(c.text)), c.bytes) << c.text;
}

TEST(Base64Test, DecodingUndoesEncodingForEveryRemainder) {
    // The lengths cover remainders 0, 1 and 2 after division by 3, and 149 bytes make 200
    // characters, enough for a fourth line.
    for (size_t length = 0; length < 150; ++length) {
        Bytes data(length);
        for (size_t i = 0; i < length; ++i) data[i] = static_cast<uint8_t>(i * 37 + 11);
        EXPECT_EQ(dataFromBase64String(base64EncodedString(data)), data) << length;
        EXPECT_EQ(dataFromBase64String(base64EncodedStringWithSeparateLines(data, false)), data) << length;
    }
}

TEST(HexFormTest, WritesUpperCaseHex) {
    EXPECT_EQ(hexToStr({10, 255}), "0AFF");
    EXPECT_EQ(hexToStr({}), "");
    EXPECT_EQ(hexDump({}), "");

    Bytes sixteen(16);
    for (uint8_t i = 0; i < 16; ++i) sixteen[i] = i;
    std::string line =
        "0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, ";
    EXPECT_EQ(hexDump(sixteen), line);
    sixteen.push_back(0xAB);
    // The line break comes before the seventeenth byte, not after the sixteenth.
    EXPECT_EQ(hexDump(sixteen), line + "\n0xAB, ");
}
