/*
 * Converts between bytes and Base64 text and keeps no state between calls. Encoding packs three
 * bytes into a 24-bit group and cuts it into four 6-bit indexes; decoding looks characters up in a
 * reverse table and gathers the same groups. The one-argument encoder breaks lines, and the
 * decoder skips those breaks, so its output reads back to the same bytes.
 */
#include <array>

#include "Categories/Network/DataCipher.h"

namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t charactersPerLine = 64;
constexpr int8_t notInAlphabet = -1;

constexpr std::array<int8_t, 128> decodingTable() {
    std::array<int8_t, 128> table{};
    table.fill(notInAlphabet);
    for (int8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(alphabet[i])] = i;
    return table;
}

}  // namespace

std::string base64EncodedString(const Bytes& data) {
    return base64EncodedStringWithSeparateLines(data, true);
}

std::string base64EncodedStringWithSeparateLines(const Bytes& data, bool separateLines) {
    std::string text;
    size_t characters = (data.size() + 2) / 3 * 4;
    text.reserve(characters + (separateLines ? characters / charactersPerLine * 2 : 0));
    for (size_t i = 0; i < data.size(); i += 3) {
        // 64 characters come from 64 / 4 * 3 = 48 bytes, so a break goes in before byte 48, 96 and
        // so on; exactly 48 bytes give one line and no break.
        if (separateLines && i > 0 && i % (charactersPerLine / 4 * 3) == 0) text += "\r\n";
        size_t remaining = data.size() - i;
        uint32_t group = static_cast<uint32_t>(data[i]) << 16;
        if (remaining > 1) group |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (remaining > 2) group |= data[i + 2];
        text += alphabet[(group >> 18) & 0x3F];
        text += alphabet[(group >> 12) & 0x3F];
        text += remaining > 1 ? alphabet[(group >> 6) & 0x3F] : '=';
        text += remaining > 2 ? alphabet[group & 0x3F] : '=';
    }
    return text;
}

Bytes dataFromBase64String(std::string_view text) {
    static constexpr auto table = decodingTable();
    Bytes data;
    data.reserve(text.size() / 4 * 3 + 2);
    uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        auto byte = static_cast<uint8_t>(c);
        // The table has 128 entries, so a larger byte must not reach the lookup.
        if (byte >= 0x80) return {};
        int8_t value = table[byte];
        if (value == notInAlphabet) continue;
        group = (group << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            data.push_back(static_cast<uint8_t>(group >> 16));
            data.push_back(static_cast<uint8_t>(group >> 8));
            data.push_back(static_cast<uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // Two left-over characters hold 12 bits: "QQ" gives 16 << 6 | 16 = 1040, and shifting out the
    // 4 spare bits leaves 65, the byte "A".
    if (count == 2) {
        data.push_back(static_cast<uint8_t>(group >> 4));
    } else if (count == 3) {
        data.push_back(static_cast<uint8_t>(group >> 10));
        data.push_back(static_cast<uint8_t>(group >> 2));
    }
    return data;
}
