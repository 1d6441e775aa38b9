// GETFILE: downloads one runtime resource file. The file's lines come after "GETFILEOK",
// from the line that opens with the file's tag to the line that holds its closing tag; they
// are joined without their line ends.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/bounded_text.h"
#include "protocol/result_codes.h"
#include "transport/line/command_line.h"
#include "transport/line/line_commands.h"
#include "transport/line/reply_line.h"

using namespace ondapost::protocol;
using namespace ondapost::platform;

namespace ondapost::transport {

namespace {

struct FileTags {
    int lastFileNumber;
    std::string_view opening;
    std::string_view closing;
};

constexpr FileTags kFileTags[] = {
    {0, "<MASTERFILE>", "</MASTERFILE>"},
    {2, "<NETWORKFILE>", "</NETWORKFILE>"},
    {3, "<ADVERTFILE>", "</ADVERTFILE>"},
    {4, "<LOGOSFILE>", "</LOGOSFILE>"},
    {5, "<RINGSFILES>", "</RINGSFILES>"},
    {6, "<MOBILEBRANDFILE>", "</MOBILEBRANDFILE>"},
    {kLastLineFileNumber, "<MOBILETYPEFILE>", "</MOBILETYPEFILE>"},
};

std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool HoldsTag(std::string_view text, std::string_view tag) {
    return UpperCase(text).find(tag) != std::string::npos;
}

// Reads the file's text after "GETFILEOK" into the caller's buffer. A line that does not come
// may come at a later call; a text that is not the file asked for, or does not fit, would be
// the same again.
int ReadFileText(TextLink& link, std::string_view opening, std::string_view closing, char* buffer,
                 std::size_t size, std::size_t* length, DownloadFailure* failure) {
    *failure = DownloadFailure::Passing;
    std::string first(kLineBufferSize, '\0');
    const int firstLength = link.ReadLine(first.data(), first.size());
    if (firstLength <= 0 || static_cast<std::size_t>(firstLength) >= first.size())
        return kResultNoAnswer;
    first.resize(static_cast<std::size_t>(firstLength));
    if (!UpperCase(first).starts_with(opening)) {
        *failure = DownloadFailure::Lasting;
        return kResultFailed;
    }
    *length = CopyBounded(buffer, size, first);
    bool closed = HoldsTag({buffer, *length}, closing);
    while (!closed && *length + 1 < size) {
        const int read = link.ReadLine(buffer + *length, size - *length);
        if (read <= 0 || static_cast<std::size_t>(read) >= size - *length)
            return kResultNoAnswer;
        closed = HoldsTag({buffer + *length, static_cast<std::size_t>(read)}, closing);
        *length += static_cast<std::size_t>(read);
    }
    // A file cut at the buffer's end must not pass for the whole file.
    if (!closed) {
        *failure = DownloadFailure::Lasting;
        return kResultFailed;
    }
    *failure = DownloadFailure::None;
    return kResultOk;
}

}  // namespace

bool LineFileTags(int fileNumber, std::string_view* opening, std::string_view* closing) {
    if (fileNumber < 0)
        return false;
    for (const FileTags& tags : kFileTags) {
        if (fileNumber <= tags.lastFileNumber) {
            *opening = tags.opening;
            *closing = tags.closing;
            return true;
        }
    }
    return false;
}

int LineGetFile(TextLink& link, int fileNumber, char* buffer, std::size_t size, std::size_t* length,
                DownloadFailure* failure) {
    DownloadFailure ignored;
    DownloadFailure& why = failure != nullptr ? *failure : ignored;
    why = DownloadFailure::Lasting;
    *length = 0;
    std::string_view opening;
    std::string_view closing;
    if (!LineFileTags(fileNumber, &opening, &closing))
        return kResultFailed;
    why = DownloadFailure::Passing;
    if (buffer == nullptr || size < 2)
        return kResultBadArgument;
    buffer[0] = '\0';
    line_detail::CommandLine line("GETFILE");
    line.Number(fileNumber);
    if (const int written = line_detail::WriteCommand(link, line.View()); written != kResultOk)
        return written;

    line_detail::Reply answer;
    const line_detail::ReplyKind kind = answer.Read(link, "GETFILEOK", "GETFILEERR");
    if (kind != line_detail::ReplyKind::Success) {
        // GETFILEERR is the service's word about this file; "ERROR" and silence name none.
        if (kind == line_detail::ReplyKind::Failure)
            why = DownloadFailure::Lasting;
        return line_detail::ReplyResult(kind, answer);
    }
    return ReadFileText(link, opening, closing, buffer, size, length, &why);
}

}  // namespace ondapost::transport
