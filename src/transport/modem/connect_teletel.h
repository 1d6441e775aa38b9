// Reaching the gateway's SMS service over Télétel: the access numbers of the network file are
// dialled in turn, and the videotex handshake selects the service on the one that answers.
#pragma once

#include <cstdint>
#include <span>

#include "data/runtime/network_file.h"
#include "platform/progress.h"
#include "transport/modem/tapi_connection.h"

namespace ondapost::transport {

// Progress notices of the connection.
inline constexpr std::uint32_t kNoticeDialling = 0x40000000;  // carries the dial string
inline constexpr std::uint32_t kNoticeCallConnected = 0x40000001;
inline constexpr std::uint32_t kNoticeServiceSelected = 0x40000002;
inline constexpr std::uint32_t kNoticeServiceReached = 0x40000003;

// The videotex handshake.
inline constexpr char kEnvoiKey[] = "\x13\x41";  // sent after each typed text
inline constexpr std::uint8_t kServiceBanner[] = {0x1B, '!', ' ', ' ', '0'};
// The banner's two middle octets are compared on their upper four bits only.
inline constexpr std::uint8_t kServiceBannerMask[] = {0xFF, 0xFF, 0xF0, 0xF0, 0xFF};
inline constexpr char kServiceSelection[] = "SMS2";
inline constexpr char kServiceAcknowledgement[] = "OK\r";

// Results of ConnectTeletelLink.
inline constexpr int kTeletelLinkConnected = 1;
inline constexpr int kTeletelLinkUnreachable = 10;  // no access number led to the service

// Dials the access points in turn from `*accessPointIndex` (the first one when the index is out
// of range), each at most once, and runs the handshake on the call that answers. The dial
// string is "<prefix>,<number>" when `outsideLinePrefix` is not empty. On success the call
// stays up for the line protocol and `*accessPointIndex` names the access point that answered.
// `busy` is read after each failed attempt: once it is false (the user cancelled) no further
// number is tried. Notices go to `progress` when it is set.
int ConnectTeletelLink(CTapiConnection& modem,
                       std::span<const data::TeletelAccessPoint> accessPoints,
                       const char* modemName, const char* outsideLinePrefix, int* accessPointIndex,
                       const platform::ProgressSink& progress, const bool& busy);

// The same with the access points of the network file at `networkFilePath`.
int ConnectTeletelLink(CTapiConnection& modem, const char* networkFilePath, const char* modemName,
                       const char* outsideLinePrefix, int* accessPointIndex,
                       const platform::ProgressSink& progress, const bool& busy);

}  // namespace ondapost::transport
