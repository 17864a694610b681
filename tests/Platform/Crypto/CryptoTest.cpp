/*
 * Checks the digest, key derivation, cipher and random functions against fixed answers and against
 * input they must refuse. Expected values are written as hex text and turned into bytes by a small
 * helper, while a second helper supplies keys and vectors of rising bytes. The functions that can
 * refuse return an optional, so a refusal shows up as an empty result and not as an exception.
 */
#include <gtest/gtest.h>

#include <regex>

#include "Platform/Crypto/Cipher.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Crypto/KeyDerivation.h"
#include "Platform/Crypto/Random.h"

namespace {

// Reads two digits at a time, so "0102" gives the bytes 1 and 2. An odd digit at the end is
// dropped, because the loop needs a whole pair.
Bytes hex(const std::string& text) {
    Bytes out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

// Byte i holds i, so counting(16) is 00 to 0f. Values would wrap to 0 after 255.
Bytes counting(size_t count) {
    Bytes out(count);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(i);
    return out;
}

}  // namespace

TEST(DigestTest, MatchesPublishedVectors) {
    EXPECT_EQ(md5Digest(bytesFromString("abc")), hex("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(sha1Digest(bytesFromString("abc")), hex("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(sha256Digest(bytesFromString("abc")),
              hex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(hmacSha256(bytesFromString("Jefe"), bytesFromString("what do ya want for nothing?")),
              hex("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    // An empty key with an empty message still has a defined code.
    EXPECT_EQ(hmacSha256({}, {}), hex("b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"));
    EXPECT_TRUE(constantTimeEquals(hex("0102"), hex("0102")));
    EXPECT_FALSE(constantTimeEquals(hex("0102"), hex("0103")));
    EXPECT_FALSE(constantTimeEquals(hex("0102"), hex("01")));
}

TEST(KeyDerivationTest, MatchesPublishedVectors) {
    struct Case {
        unsigned iterations;
        std::string key;
    } cases[] = {
        {1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {4096, "4b007901b765489abead49d926f721d065a429c1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pbkdf2HmacSha1(bytesFromString("password"), bytesFromString("salt"), c.iterations, 20),
                  hex(c.key));
    }
    // 32 bytes are more than the 20 that one SHA-1 output gives, so a second derived block is
    // needed. The empty password is accepted here.
    EXPECT_EQ(pbkdf2HmacSha1({}, counting(8), 10, 32)->size(), 32u);
    EXPECT_FALSE(pbkdf2HmacSha1(bytesFromString("password"), bytesFromString("salt"), 0, 20));
}

TEST(CipherTest, MatchesPublishedVectors) {
    Bytes plain = hex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(aes256EcbEncrypt(plain, counting(32)), hex("8ea2b7ca516745bfeafc49904b496089"));
    EXPECT_EQ(aes128EcbDecrypt(hex("69c4e0d86a7b0430d8cdb78070b4c55a"), counting(16)), plain);

    Bytes key = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes block = hex("6bc1bee22e409f96e93d7e117393172a");
    auto encrypted = aes256CbcEncrypt(block, key, counting(16));
    ASSERT_TRUE(encrypted);
    // The input fills a block exactly, and padding still adds a whole one: 16 + 16 = 32.
    ASSERT_EQ(encrypted->size(), 32u);
    EXPECT_EQ(Bytes(encrypted->begin(), encrypted->begin() + 16), hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
    EXPECT_EQ(aes256CbcDecrypt(*encrypted, key, counting(16)), block);
}

TEST(CipherTest, RefusesWhatItCannotTake) {
    Bytes block(16, 7);
    // The wrong padding case encrypts sixteen zero bytes without padding. Decrypting that with a
    // zero vector gives the zeros back, and a last byte of 0 is no valid padding length.
    struct Case {
        const char* name;
        std::optional<Bytes> result;
    } cases[] = {
        {"ECB encrypt, partial block", aes256EcbEncrypt(Bytes(15, 0), counting(32))},
        {"ECB encrypt, short key", aes256EcbEncrypt(block, counting(16))},
        {"ECB decrypt, partial block", aes128EcbDecrypt(Bytes(17, 0), counting(16))},
        {"ECB decrypt, long key", aes128EcbDecrypt(block, counting(32))},
        {"CBC, short vector", aes256CbcEncrypt(block, counting(32), counting(8))},
        {"CBC decrypt, partial block", aes256CbcDecrypt(Bytes(15, 0), counting(32), counting(16))},
        {"CBC decrypt, wrong padding",
         aes256CbcDecrypt(*aes256EcbEncrypt(Bytes(16, 0), counting(32)), counting(32), Bytes(16, 0))},
    };
    for (const auto& c : cases) EXPECT_FALSE(c.result) << c.name;
    // Nothing is a whole number of blocks, namely none, so this succeeds with an empty result.
    EXPECT_EQ(aes256EcbEncrypt({}, counting(32)), Bytes{});
}

TEST(RandomTest, GivesFreshBytesAndVersionFourIdentifiers) {
    EXPECT_EQ(randomBytes(0), Bytes{});
    auto a = randomBytes(32), b = randomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(a, b);

    // The third group must begin with the version digit 4 and the fourth with 8, 9, A or B, the
    // variant bits 10. Lower-case letters do not match.
    std::regex canonical("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    auto first = randomUUIDString(), second = randomUUIDString();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(std::regex_match(*first, canonical)) << *first;
    EXPECT_NE(first, second);
}
