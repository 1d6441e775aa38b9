/*
 * Dials Télétel access points in turn until one both answers and completes the videotex handshake,
 * and leaves that call up. Each attempt builds a dial string from the optional outside-line prefix
 * and the point's number and posts progress notices. If the call connects but the handshake fails,
 * it hangs up before trying the next point. The overload that takes a path reads the network file
 * and passes its access points to the span overload.
 */
#include "transport/modem/connect_teletel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

using namespace ondapost::platform;
using namespace ondapost::data;

namespace ondapost::transport {

namespace {

// A field of a fixed-size record, up to its NUL or its end.
template <std::size_t N>
std::string_view Field(const char (&field)[N]) {
    // strnlen stops at N, so a record field that fills its array without a NUL is not read past
    // its end.
    return std::string_view(field, ::strnlen(field, N));
}

void Notify(const ProgressSink& progress, std::uint32_t notice, std::string_view text = {}) {
    if (progress)
        progress(notice, text);
}

// The prompt, the code, the service banner, the service selection and its acknowledgement.
bool RunHandshake(CTapiConnection& modem, const TeletelAccessPoint& point,
                  const ProgressSink& progress) {
    // An empty prompt or code in the access point skips that step of the handshake.
    const std::string_view prompt = Field(point.prompt);
    if (!prompt.empty() && !modem.Expect(prompt))
        return false;
    Notify(progress, kNoticeServiceSelected);
    const std::string_view code = Field(point.code);
    if (!code.empty() && !modem.WriteTexts(code, kEnvoiKey))
        return false;
    const std::string_view banner(reinterpret_cast<const char*>(kServiceBanner),
                                  sizeof kServiceBanner);
    if (!modem.Expect(banner, kServiceBannerMask))
        return false;
    Notify(progress, kNoticeServiceReached);
    return modem.WriteTexts(kServiceSelection, kEnvoiKey) && modem.Expect(kServiceAcknowledgement);
}

}  // namespace

int ConnectTeletelLink(CTapiConnection& modem, std::span<const TeletelAccessPoint> accessPoints,
                       const char* modemName, const char* outsideLinePrefix, int* accessPointIndex,
                       const ProgressSink& progress, const bool& busy) {
    const int count = static_cast<int>(accessPoints.size());
    if (count == 0)
        return kTeletelLinkUnreachable;
    // A missing or out-of-range start index falls back to the first point.
    const int first = accessPointIndex != nullptr ? *accessPointIndex : 0;
    int index = first >= 0 && first < count ? first : 0;
    const bool prefixed = outsideLinePrefix != nullptr && *outsideLinePrefix != '\0';
    // tried counts attempts. The loop ends as unreachable after the first attempt when busy is
    // false, and otherwise after each point has been tried once, wrapping past the end of the
    // list.
    for (int tried = 1;; ++tried) {
        const TeletelAccessPoint& point = accessPoints[static_cast<std::size_t>(index)];
        const std::string_view number = Field(point.number);
        char dialString[kDialStringSize] = {};
        // snprintf returns the length it would have written, so a value at or above the buffer
        // size means the string was truncated.
        const int length =
            prefixed ? std::snprintf(dialString, sizeof dialString, "%s,%.*s", outsideLinePrefix,
                                     static_cast<int>(number.size()), number.data())
                     : std::snprintf(dialString, sizeof dialString, "%.*s",
                                     static_cast<int>(number.size()), number.data());
        // A cut dial string would call someone else: such an entry counts as a failed dial.
        if (length > 0 && static_cast<std::size_t>(length) < sizeof dialString) {
            Notify(progress, kNoticeDialling, dialString);
            if (modem.Dial(dialString, "", modemName != nullptr ? modemName : "")) {
                // The index is stored as soon as the dial connects, so it keeps naming that point
                // even if the handshake then fails and no later point succeeds.
                if (accessPointIndex != nullptr)
                    *accessPointIndex = index;
                Notify(progress, kNoticeCallConnected);
                if (RunHandshake(modem, point, progress))
                    return kTeletelLinkConnected;
                modem.HangUp();
            }
        }
        index = (index + 1) % count;
        if (!busy || tried >= count)
            return kTeletelLinkUnreachable;
    }
}

int ConnectTeletelLink(CTapiConnection& modem, const char* networkFilePath, const char* modemName,
                       const char* outsideLinePrefix, int* accessPointIndex,
                       const ProgressSink& progress, const bool& busy) {
    const NetworkFile network =
        networkFilePath != nullptr ? ReadNetworkFile(networkFilePath) : NetworkFile{};
    // The clamp keeps the span within the accessPoints array whatever count the file holds,
    // negative counts included.
    const int count = std::clamp(network.accessPointCount, 0, kMaxAccessPoints);
    const std::span<const TeletelAccessPoint> points(network.accessPoints,
                                                     static_cast<std::size_t>(count));
    return ConnectTeletelLink(modem, points, modemName, outsideLinePrefix, accessPointIndex,
                              progress, busy);
}

}  // namespace ondapost::transport
