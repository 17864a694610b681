/*
 * Builds the texts that request signatures are taken over, and the fields or URL that carry the
 * result. Each signature method joins its values with its own key from the bundle and passes the
 * text to upperDigest, which lower-cases it before createMD5String hashes it. Any change of order
 * or separator changes the digest, which is why the course fields are filtered and sorted first.
 * The login-field cipher and sha1 stand apart and do not go through upperDigest.
 */
#include "Categories/Network/Sign.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "Categories/Network/DataCipher.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Crypto/Random.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Json.h"

namespace {

constexpr char accountApplicationId[] = "90116";
constexpr char examPath[] = "/exam/ApiMobile";

std::string signingKey(const std::string& name) {
    return Bundle::main().stringForInfoDictionaryKey("KAVOSigningKeys." + name);
}

// Full Unicode lower-casing, as the services lower-case the text they check.
std::string lowercased(const std::string& text) {
    std::string out;
    // The root locale keeps the result the same whatever language the device is set to; Turkish
    // rules, for one, would turn "I" into a dotless letter and change the digest.
    icu::UnicodeString::fromUTF8(text).toLower(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

std::string upperDigest(const std::string& text) {
    return Sign::createMD5String(lowercased(text), true);
}

std::string untilFirstZero(const std::string& text) {
    // Without a zero byte find gives npos, and substr then keeps the whole text.
    return text.substr(0, text.find('\0'));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Orders keys as the course service does: by character code, except that runs of decimal digits
// compare by their value ("key2" before "key10"). Equal values fall back to plain order so that
// distinct keys never tie.
bool numericLess(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            size_t runA = i, runB = j;
            while (runA < a.size() && isDigit(a[runA])) ++runA;
            while (runB < b.size() && isDigit(b[runB])) ++runB;
            auto numberA = a.substr(i, runA - i), numberB = b.substr(j, runB - j);
            // Leading zeros go, so that the longer run is the larger number: "007" becomes "7" and
            // sorts before "10". A run of zeros alone becomes empty, hence the min against npos.
            numberA.remove_prefix(std::min(numberA.find_first_not_of('0'), numberA.size()));
            numberB.remove_prefix(std::min(numberB.find_first_not_of('0'), numberB.size()));
            if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
            if (int c = numberA.compare(numberB)) return c < 0;
            i = runA;
            j = runB;
        } else {
            // Compared as unsigned, or bytes from 0x80 up, as in UTF-8 text, could sort before
            // ASCII.
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    // One key ran out first: the shorter sorts first, as "key" before "key2". When both ran out
    // they differ at most in leading zeros, and plain order puts "a01" before "a1".
    if (i < a.size() || j < b.size()) return j < b.size();
    return a < b;
}

}  // namespace

Fields Sign::creatParametersSignDictionary(const Fields& fields) {
    Fields kept;
    for (const auto& [key, value] : fields) {
        if (!value.empty()) kept.emplace(key, value);
    }
    std::vector<std::string_view> keys;
    // The views point into the keys of `kept`, so it must stay unchanged until the text is built;
    // "sign" is added only after that.
    for (const auto& entry : kept) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end(), numericLess);
    std::string text;
    for (auto key : keys) {
        if (!text.empty()) text += '&';
        text.append(key).append("=").append(kept.at(std::string(key)));
    }
    // The key comes last, outside the sorting. Fields appid=5004 and method=GetCommentList give
    // "appid=5004&method=GetCommentList&appkey=" and the key.
    text += "&appkey=" + signingKey("course");
    kept["sign"] = upperDigest(text);
    return kept;
}

Sign::ExamRequest Sign::creatMyParametersSignDictionary(const std::string& method, const Value& userInfo,
                                                        const std::optional<Value>& batchData) {
    std::string digest = upperDigest(method + signingKey("exam") + userInfo["UserId"].string());
    ExamRequest request;
    request.URL = Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs.personal") + examPath +
                  "?Method=" + method + "&Sign=" + digest;
    request.parameters["UserInfo"] = toJsonString(userInfo);
    if (batchData) request.parameters["BatchData"] = toJsonString(*batchData);
    return request;
}

Fields Sign::createUploadHeaderImageDictionary(const Fields& fields) {
    Fields signedFields = fields;
    auto userId = fields.find("userId");
    // Without a "userId" the digest covers the avatar key alone.
    signedFields["sign"] = upperDigest((userId == fields.end() ? "" : userId->second) + signingKey("avatar"));
    return signedFields;
}

std::string Sign::accountSignature(const std::string& method, const std::string& uuid,
                                   const std::vector<std::string>& signedValues) {
    // Nothing separates the parts, so the order of the values matters: {"a", "b"} and {"b", "a"}
    // sign differently.
    std::string text = method + accountApplicationId + uuid;
    for (const auto& value : signedValues) text += value;
    return upperDigest(text + signingKey("account"));
}

std::string Sign::createMD5String(const std::string& text, bool isCapitalization) {
    auto digest = md5Digest(bytesFromString(untilFirstZero(text)));
    if (!digest) return {};
    std::string hex = hexadecimalText(*digest);
    if (isCapitalization) std::transform(hex.begin(), hex.end(), hex.begin(), ::toupper);
    return hex;
}

std::string Sign::createUUIDString() {
    return randomUUIDString().value_or("");
}

std::optional<std::string> Sign::openSSLEncryptWithString(const std::string& text, const std::string& key) {
    Bytes data = bytesFromString(text);
    // Rounds up to whole blocks: 5 bytes become 16, 17 become 32, while 16 and 0 stay as they are.
    data.resize((data.size() + 15) / 16 * 16, 0);
    auto cipher = AES128EncryptWithKey(data, key);
    if (!cipher) return std::nullopt;
    return base64EncodedString(*cipher);
}

std::string Sign::sha1(const std::string& text) {
    // The text keeps its case here, unlike in the signatures.
    auto digest = sha1Digest(bytesFromString(untilFirstZero(text)));
    return digest ? hexadecimalText(*digest) : std::string();
}
