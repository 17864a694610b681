/*
 * Recomputes the signature a request should carry and compares it with the recorded one, or turns
 * an enciphered login field back into text. Both signature checks stop at the first mismatch and
 * return a text describing it, or nullopt when the request passes. The account and login-field
 * keys are read from the main bundle on each call, so a bundle has to be loaded first.
 */
#include "demo-school/SignatureChecks.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <regex>

#include "Categories/Network/Sign.h"
#include "Platform/Foundation/Bundle.h"
#include "demo-school/ReferenceCrypto.h"

namespace {

std::string key(const std::string& name) {
    return Bundle::main().stringForInfoDictionaryKey("KAVOSigningKeys." + name);
}

// The services' lower-casing; test values keep to ASCII where case matters.
std::string asciiLower(std::string text) {
    // The unsigned char parameter keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::optional<std::string> base64Decode(std::string text) {
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes, so trailing '=' are subtracted: "TQ==" gives 3
    // bytes, less 2, leaving "M".
    out.resize(static_cast<size_t>(length) -
               std::count(text.end() - std::min<size_t>(2, text.size()), text.end(), '='));
    return out;
}

}  // namespace

std::optional<std::string> accountSignatureFault(const RecordedRequest& request,
                                                 const std::vector<std::string>& signedValues) {
    auto method = request.field("method"), guid = request.field("guid"), sign = request.field("sign");
    if (!method || !guid || !sign) return "no method, guid or sign";
    if (!std::regex_match(*guid, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
        return "guid " + *guid + " is not an upper-case UUID";
    // The order is part of the signature, so signedValues must come in the order the sender hashed
    // them. The guid is hashed in lower case though it must be sent in upper case.
    std::string text = *method + "90116" + *guid;
    for (const auto& value : signedValues) text += value;
    text += key("account");
    std::string expected = reference::md5UpperHex(asciiLower(text));
    if (*sign != expected)
        return "sign " + *sign + ", expected " + expected + " over " + text;
    return std::nullopt;
}

std::optional<std::string> courseSignatureFault(const RecordedRequest& request) {
    Fields fields;
    std::optional<std::string> sign;
    for (const auto& [name, value] : request.form) {
        if (value.empty()) return "empty field " + name + " was sent";
        // The signature cannot cover itself, so it is kept out of the fields that are signed
        // again.
        if (name == "sign") {
            sign = value;
        } else {
            fields[name] = value;
        }
    }
    if (!sign) return "no sign";
    std::string expected = Sign::creatParametersSignDictionary(fields)["sign"];
    if (*sign != expected)
        return "sign " + *sign + ", expected " + expected;
    return std::nullopt;
}

std::optional<std::string> decryptLoginField(const std::string& cipherText) {
    auto cipher = base64Decode(cipherText);
    if (!cipher || cipher->size() % 16 != 0) return std::nullopt;
    std::string keyBytes = key("loginField");
    // AES-256 reads exactly 32 key bytes, so a shorter key is filled with zeros and a longer one
    // cut.
    keyBytes.resize(32, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    std::string plain(cipher->size() + 16, '\0');
    int written = 0, last = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    // Padding is switched off because the final step would otherwise demand PKCS padding and
    // reject a zero-filled text.
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(keyBytes.data()), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
        EVP_DecryptUpdate(context.get(), out, &written,
                          reinterpret_cast<const unsigned char*>(cipher->data()),
                          static_cast<int>(cipher->size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out + written, &last) != 1) {
        return std::nullopt;
    }
    // A 20-byte text arrives as 32 cipher bytes, so 12 zeros are dropped below; if every byte is
    // zero, npos + 1 wraps to 0 and the result is empty.
    plain.resize(static_cast<size_t>(written + last));
    // The cipher fills the text with zero bytes to whole blocks.
    plain.erase(plain.find_last_not_of('\0') + 1);
    return plain;
}
