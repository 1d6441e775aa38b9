// Arbitrary bytes as the command script's answer, through every answer reader, and as an
// argument through the encoder: nothing may crash, read past the text or overflow an output,
// and every text an answer fills stays terminated within its field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "transport/http/answers.h"
#include "transport/http/url_encoding.h"

using namespace ondapost::transport;

namespace {

template <std::size_t N>
void CheckText(const char (&text)[N]) {
    if (std::memchr(text, '\0', N) == nullptr)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated copy
    const char* reply = text.c_str();

    ReadProbeAnswer(reply);
    ReadResultAnswer(reply);
    LoginAnswer login;
    ReadLoginAnswer(reply, &login);
    CheckText(login.sessionId);
    SendAnswer sent;
    ReadSendAnswer(reply, &sent);
    StatusAnswer status;
    ReadStatusAnswer(reply, &status);
    char proposed[kProposedUserIdSize] = "";
    ReadCreateAccountAnswer(reply, proposed);
    CheckText(proposed);
    AccountDetails details;
    ReadAccountInfoAnswer(reply, &details);
    CheckText(details.lastName);
    CheckText(details.firstName);
    CheckText(details.email);
    CheckText(details.mobileNumber);
    CheckText(details.countryPrefix);

    const std::size_t limit = size > 0 ? data[0] : 0;
    const std::string encoded = EncodeArgument(reply, limit);
    if (limit > 0 && encoded.size() > limit + 1)
        std::abort();
    return 0;
}
