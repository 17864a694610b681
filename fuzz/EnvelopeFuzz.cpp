#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Categories/Network/ReplyEnvelope.h"
#include "Platform/Foundation/Json.h"

// Every reply body is untrusted: any bytes must decode (or be refused) and unpack under every
// envelope without a crash, and the account service's inner JSON text likewise.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static constexpr const ReplyEnvelope* envelopes[] = {&accountEnvelope, &courseEnvelope, &imEnvelope,
                                                         &examEnvelope, &areaEnvelope};
    if (auto reply = parseJson(text)) {
        for (const auto* envelope : envelopes) {
            EnvelopeContents contents = readEnvelope(*reply, *envelope);
            toJsonString(contents.payload);
            contents.message.string();
        }
        toJsonString(*reply);
    }
    Value account = Value::Dictionary{{"Status", text}, {"Message", text}, {"Data", text}};
    EnvelopeContents contents = readEnvelope(account, accountEnvelope);
    toJsonString(contents.payload);
    return 0;
}
