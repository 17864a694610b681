/*
 * Checks the login field encryption and the ECB ciphers beneath it against a reference AES
 * implementation. Short keys and short texts are filled with zero bytes, and the tests pin down
 * where that filling happens and where input is refused instead.
 */
#include <gtest/gtest.h>

#include "Categories/Network/DataCipher.h"
#include "Categories/Network/Sign.h"
#include "SigningBundle.h"
#include "demo-school/ReferenceCrypto.h"

namespace {

// Resizing also cuts a key longer than size, so the result has exactly size bytes.
Bytes zeroFilledKey(const std::string& key, size_t size) {
    Bytes buffer = bytesFromString(key);
    buffer.resize(size, 0);
    return buffer;
}

}  // namespace

TEST_F(SigningTest, LoginFieldCipherFillsToBlocksAndDecryptsWithTheKey) {
    // A full block gets no extra one: 15 and 16 bytes both give 16. For 49 bytes the cipher has
    // 64, which is 88 Base64 characters, split by a line break into 64 + 2 + 24 = 90.
    struct Case {
        size_t textLength;
        size_t cipherLength;
        size_t base64Length;
        std::string ending;
    } cases[] = {
        {0, 0, 0, ""}, {15, 16, 24, "=="}, {16, 16, 24, "=="}, {17, 32, 44, "="}, {49, 64, 64 + 2 + 24, "="},
    };
    for (const auto& c : cases) {
        std::string text;
        for (size_t i = 0; i < c.textLength; ++i) text += static_cast<char>('a' + i % 26);
        auto encoded = Sign::openSSLEncryptWithString(text, loginFieldKey);
        ASSERT_TRUE(encoded) << c.textLength;
        EXPECT_EQ(encoded->size(), c.base64Length) << c.textLength;
        EXPECT_TRUE(encoded->ends_with(c.ending)) << *encoded;
        if (c.base64Length > 64) {
            EXPECT_EQ(encoded->substr(64, 2), "\r\n");
        }

        Bytes cipher = dataFromBase64String(*encoded);
        ASSERT_EQ(cipher.size(), c.cipherLength);
        Bytes expected = bytesFromString(text);
        // The filling is not removed on decryption: 17 characters come back followed by 15 zero
        // bytes.
        expected.resize(c.cipherLength, 0);
        EXPECT_EQ(reference::aes256EcbDecrypt(cipher, zeroFilledKey(loginFieldKey, 32)), expected)
            << c.textLength;
    }
    EXPECT_EQ(Sign::openSSLEncryptWithString("Student01", loginFieldKey),
              Sign::openSSLEncryptWithString("Student01", loginFieldKey));
}

TEST(DataCipherTest, EcbCiphersTakeWholeBlocksOnly) {
    Bytes block = bytesFromString("0123456789abcdef");
    // Lengths of 15, 17 and a fixed 20 are not multiples of 16, so the result is empty rather than
    // filled up.
    EXPECT_FALSE(AES128EncryptWithKey(Bytes(15, 1), "key"));
    EXPECT_FALSE(AES128DecryptWithKey(Bytes(17, 1), "key"));
    EXPECT_FALSE(AES128EncryptWithKey(block, "key", 20));

    auto encrypted = AES128EncryptWithKey(block, "key");
    ASSERT_TRUE(encrypted);
    // Encryption matches AES with a 32-byte key, whereas AES128DecryptWithKey below matches a
    // 16-byte key, so the one does not undo the other.
    EXPECT_EQ(reference::aes256EcbDecrypt(*encrypted, zeroFilledKey("key", 32)), block);

    Bytes cipher = reference::aes128EcbEncrypt(block, zeroFilledKey("short key", 16));
    EXPECT_EQ(AES128DecryptWithKey(cipher, "short key"), block);
}

TEST(DataCipherTest, FixedLengthCipherTakesBytesUpToTheFirstZero) {
    Bytes withZero = {'a', 'b', 'c', 0, 'd', 'e', 'f'};
    Bytes filled = {'a', 'b', 'c'};
    filled.resize(16, 0);
    // With a fixed length of 16, reading stops at the zero: "def" is dropped and "abc" is followed
    // by 13 zero bytes.
    EXPECT_EQ(AES128EncryptWithKey(withZero, "key", 16), AES128EncryptWithKey(filled, "key"));

    Bytes longer = bytesFromString("0123456789abcdefXYZ");
    EXPECT_EQ(AES128EncryptWithKey(longer, "key", 16),
              AES128EncryptWithKey(Bytes(longer.begin(), longer.begin() + 16), "key"));
}
