// Arbitrary octets as the service's answer to every command: no reply may crash a command,
// make it read or write outside its buffers, or leave an output text unterminated.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "scripted_link.h"
#include "transport/line/line_commands.h"

using namespace ondapost::transport;

namespace {

template <std::size_t N>
void CheckText(const char (&text)[N]) {
    if (std::memchr(text, '\0', N) == nullptr)
        __builtin_trap();
}

void RunGetFile(std::string_view incoming, int fileNumber, std::size_t size) {
    ScriptedLink link(incoming);
    // Sized exactly, so that the sanitizer sees any octet written past the end.
    std::vector<char> buffer(size);
    std::size_t length = 0;
    DownloadFailure failure = DownloadFailure::None;
    const int result =
        LineGetFile(link, fileNumber, buffer.data(), buffer.size(), &length, &failure);
    if (result == 1 && (length >= size || buffer[length] != '\0'))
        __builtin_trap();
    // A download that failed says so, or the update would take it for a whole file.
    if ((result == 1) != (failure == DownloadFailure::None))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first octet picks the GETFILE buffer size and file number; the rest is the answer.
    const std::size_t fileBufferSize = 2 + data[0] % 64;
    const int fileNumber = data[0] % 8 == 0 ? 0 : 300;
    const std::string_view incoming(reinterpret_cast<const char*>(data) + 1, size - 1);

    ScriptedLink identLink(incoming);
    IdentReply ident;
    LineIdent(identLink, {}, &ident);
    CheckText(ident.lastName);
    CheckText(ident.firstName);
    CheckText(ident.email);
    CheckText(ident.mobileNumber);
    CheckText(ident.countryPrefix);

    ScriptedLink sendLink(incoming);
    SendReply sent;
    std::uint32_t lastNotice = 0;
    LineSend(sendLink, {.destination = "+33600000000", .text = "t"}, &sent,
             [&lastNotice](std::uint32_t notice, std::string_view) { lastNotice = notice; });

    ScriptedLink inquireLink(incoming);
    InquireReply status;
    LineInquire(inquireLink, 1, &status);

    RunGetFile(incoming, fileNumber, fileBufferSize);
    RunGetFile(incoming, fileNumber, kLineBufferSize);

    ScriptedLink modifyLink(incoming);
    LineModifyAccount(modifyLink, {});

    ScriptedLink createLink(incoming);
    LineCreateAccountReply created;
    LineCreateAccount(createLink, {}, &created);
    CheckText(created.password);
    CheckText(created.message);
    CheckText(created.proposedUserId);
    return 0;
}
