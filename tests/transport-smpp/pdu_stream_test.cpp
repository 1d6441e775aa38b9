// Cutting a link's octets into PDUs, however the reads split them.
#include "transport/smpp/pdu_stream.h"

#include <gtest/gtest.h>

#include "support/wire.h"

namespace ondapost::transport::smpp {
namespace {

namespace proto = protocol::smpp;

// enquire_link seq 7, then submit_sm_resp seq 8 with message id "A1", then deliver_sm_resp
// seq 9, as the tables give them.
Bytes ThreePdus() {
    // enquire_link has no body, so this PDU is exactly its 16-byte header.
    Bytes all = Wire().pdu(0x00000015, 0, 7);
    const Bytes resp = Wire().str("A1").pdu(0x80000004, 0, 8);
    const Bytes deliverResp = Wire().str("").pdu(0x80000005, 0, 9);
    all.insert(all.end(), resp.begin(), resp.end());
    all.insert(all.end(), deliverResp.begin(), deliverResp.end());
    return all;
}

TEST(PduStream, PdusComeWholeWhateverTheReadsCutThemInto) {
    const Bytes all = ThreePdus();
    for (std::size_t chunk :
         {std::size_t{1}, std::size_t{5}, std::size_t{16}, std::size_t{17}, all.size()}) {
        PduStream stream;
        std::vector<std::uint32_t> sequences;
        for (std::size_t at = 0; at < all.size(); at += chunk) {
            const std::size_t end = std::min(all.size(), at + chunk);
            // Each read appends to the stream's input, and Take removes only whole PDUs from it.
            stream.input()->insert(stream.input()->end(), all.begin() + static_cast<long>(at),
                                   all.begin() + static_cast<long>(end));
            proto::Pdu pdu;
            proto::ReadError error = proto::ReadError::kNone;
            // Take is called until it stops returning a PDU, so every complete PDU in the buffer
            // is taken before the next chunk is added.
            while (stream.Take(&pdu, &error) == PduStream::Step::kPdu) {
                EXPECT_EQ(error, proto::ReadError::kNone);
                sequences.push_back(pdu.header.sequenceNumber);
                if (pdu.header.sequenceNumber == 8) {
                    EXPECT_EQ(std::get<proto::MessageIdResp>(pdu.body).messageId, "A1");
                }
            }
        }
        EXPECT_EQ(sequences, (std::vector<std::uint32_t>{7, 8, 9})) << "chunk " << chunk;
    }
}

TEST(PduStream, AHeaderThatCannotBeFramedBreaksTheStreamAndKeepsNothing) {
    // One length is far too large and the other, 8, is smaller than the 16-byte header itself.
    // Neither can be framed.
    const Bytes huge = Wire().u32(0xFFFFFFF0).u32(0x00000005).u32(0).u32(3).body();
    const Bytes tiny = Wire().u32(8).u32(0x00000015).u32(0).u32(3).body();
    for (const Bytes& header : {huge, tiny}) {
        PduStream stream;
        *stream.input() = header;
        // Padding to 4096 bytes makes sure a short buffer is not why framing fails.
        stream.input()->resize(4096, 0x41);
        proto::Pdu pdu;
        proto::ReadError error = proto::ReadError::kNone;
        EXPECT_EQ(stream.Take(&pdu, &error), PduStream::Step::kBroken);
        EXPECT_NE(error, proto::ReadError::kNone);
        // A broken stream drops all its input, and it stays broken on later calls.
        EXPECT_TRUE(stream.input()->empty());
        EXPECT_EQ(stream.Take(&pdu, &error), PduStream::Step::kBroken);
    }
}

TEST(PduStream, AnUnknownCommandOrABadBodyIsTakenWithTheReadersWord) {
    PduStream stream;
    const Bytes unknown = Wire().pdu(0x00000111, 0, 4);
    // "CMT" is written without its terminating NUL, so the deliver_sm body cannot be read.
    const Bytes unterminated = Wire().raw("CMT").pdu(0x00000005, 0, 5);
    *stream.input() = unknown;
    stream.input()->insert(stream.input()->end(), unterminated.begin(), unterminated.end());
    proto::Pdu pdu;
    proto::ReadError error = proto::ReadError::kNone;
    ASSERT_EQ(stream.Take(&pdu, &error), PduStream::Step::kPdu);
    // An unknown command is still handed out as a PDU with its sequence number, so the caller can
    // answer it.
    EXPECT_EQ(error, proto::ReadError::kUnknownCommand);
    EXPECT_EQ(pdu.header.sequenceNumber, 4u);
    ASSERT_EQ(stream.Take(&pdu, &error), PduStream::Step::kPdu);
    EXPECT_EQ(error, proto::ReadError::kUnterminatedString);
    EXPECT_EQ(pdu.header.sequenceNumber, 5u);
    // Once both PDUs are taken, the empty input asks for more data instead of reporting an error.
    EXPECT_EQ(stream.Take(&pdu, &error), PduStream::Step::kNeedMore);
}

}  // namespace
}  // namespace ondapost::transport::smpp
