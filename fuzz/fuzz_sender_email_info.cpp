// "sender_email_info" of the remote configuration: the feedback mail account.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "services/EmailSenderInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto record = EmailSenderInfo::Parse(fuzz_support::Text(data, size));
    if (record) {
        fuzz_support::Require(record->port >= 1 && record->port <= 65535, "a usable port");
        record->IsUsable();
    }
    return 0;
}
