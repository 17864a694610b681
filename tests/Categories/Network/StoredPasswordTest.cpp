/*
 * Checks the encrypted form in which a password is stored: Base64 text around a container of
 * version, options, two salts, vector, cipher text and HMAC. Containers are made by Sign itself
 * and by the reference code, then read back whole or damaged.
 */
#include <gtest/gtest.h>

#include "Categories/Network/DataCipher.h"
#include "Categories/Network/Sign.h"
#include "SigningBundle.h"
#include "demo-school/ReferenceCrypto.h"

namespace {

// Fixed salts and vector make the reference container the same on every run.
const Bytes encryptionSalt = {1, 2, 3, 4, 5, 6, 7, 8};
const Bytes hmacSalt = {9, 10, 11, 12, 13, 14, 15, 16};
const Bytes iv(16, 0x5A);

std::string base64(const Bytes& data) {
    return base64EncodedStringWithSeparateLines(data, false);
}

}  // namespace

TEST_F(SigningTest, StoredPasswordRoundTripsThroughAFreshContainer) {
    for (const std::string& text : std::vector<std::string>{
             "", "Pa55word", "密码 with spaces and sixteen+ chars", std::string(100, 'x')}) {
        auto stored = Sign::AES256Encrypt(text);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->find_first_of("\r\n"), std::string::npos);
        Bytes container = dataFromBase64String(*stored);
        EXPECT_EQ(base64(container), *stored);
        ASSERT_GE(container.size(), 2u);
        EXPECT_EQ(container[0], 3);
        EXPECT_EQ(container[1], 1);
        // The header takes 2 + 8 + 8 + 16 = 34 bytes and the HMAC 32. Padding always adds at least
        // one byte, so the 8 bytes of Pa55word fill one block, 82 bytes in all, and an empty text
        // still takes one.
        EXPECT_EQ(container.size(), 34 + (text.size() / 16 + 1) * 16 + 32) << text;
        EXPECT_EQ(Sign::AES256Decrypt(*stored), text);
    }
    auto first = Sign::AES256Encrypt("Pa55word");
    auto second = Sign::AES256Encrypt("Pa55word");
    // Equal passwords must not give equal stored texts.
    EXPECT_NE(first, second);
    EXPECT_EQ(Sign::AES256Decrypt(*second), "Pa55word");
}

TEST_F(SigningTest, StoredPasswordReadsAContainerBuiltFieldByField) {
    Bytes container = reference::container(containerPassword, "Pa55word", encryptionSalt, hmacSalt, iv);
    EXPECT_EQ(Sign::AES256Decrypt(base64(container)), "Pa55word");
}

TEST_F(SigningTest, DamagedOrForeignContainersGiveNoText) {
    Bytes good = reference::container(containerPassword, "Pa55word", encryptionSalt, hmacSalt, iv);
    // Changes one bit in a fresh copy, leaving good intact for the next case. The indexes used
    // below are the first bytes of the fields, and the last byte of the HMAC.
    auto flipped = [&](size_t index) {
        Bytes copy = good;
        copy[index] ^= 0x01;
        return base64(copy);
    };
    Bytes truncated(good.begin(), good.end() - 1);
    // The container itself is valid here; it is the decrypted bytes that are refused.
    Bytes notUtf8 = reference::container(containerPassword, "\xff\xfe", encryptionSalt, hmacSalt, iv);
    struct Case {
        const char* name;
        std::string stored;
    } cases[] = {
        {"version", flipped(0)},
        {"options", flipped(1)},
        {"encryption salt", flipped(2)},
        {"hmac salt", flipped(10)},
        {"vector", flipped(18)},
        {"cipher text", flipped(34)},
        {"hmac", flipped(good.size() - 1)},
        {"truncated", base64(truncated)},
        {"other password",
         base64(reference::container("another!", "Pa55word", encryptionSalt, hmacSalt, iv))},
        {"not UTF-8 inside", base64(notUtf8)},
        {"garbage", "not a container"},
        {"empty", ""},
        {"header only", base64(Bytes(good.begin(), good.begin() + 34 + 32))},
    };
    for (const auto& c : cases) EXPECT_FALSE(Sign::AES256Decrypt(c.stored)) << c.name;
}
