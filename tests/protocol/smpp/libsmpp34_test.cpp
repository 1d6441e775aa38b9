// Every kind of PDU we write, unpacked by libsmpp34 (an independent implementation of the
// standard's PDU tables) into the same fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pdu_samples.h"
#include "protocol/smpp/pdu.h"
#include "protocol/smpp/text_plan.h"
#include "support/libsmpp34_check.h"

using namespace ondapost::protocol::smpp;
using ondapost::protocol::smpp::testing::PduSamples;

namespace {

#ifdef ONDAPOST_HAVE_LIBSMPP34

using libsmpp34_check::CheckWithLibsmpp34;

// Each sample is first written by our own WritePdu, so the octets handed to CheckWithLibsmpp34 are
// the writer's output rather than the hand-written ones, together with the value they were written
// from.
TEST(SmppLibsmpp34, UnpacksEveryKindWeWriteIntoTheSameFields) {
    for (const auto& sample : PduSamples()) {
        // SCOPED_TRACE tags any failure raised inside the helper with the sample's name, since the
        // helper's own assertions cannot tell which sample they are looking at.
        SCOPED_TRACE(sample.name);
        std::vector<std::uint8_t> written;
        ASSERT_EQ(WritePdu(sample.pdu, &written), WriteError::kNone);
        CheckWithLibsmpp34(written, sample.pdu);
    }
}

TEST(SmppLibsmpp34, UnpacksTheConcatenatedPartsOfALongText) {
    // Each repetition adds 9 code units (the emoji is a surrogate pair), so 34 repetitions give
    // 306 units and resize keeps 33 whole copies plus the first three Greek letters, 300 in all.
    std::u16string text;
    while (text.size() < 300)
        text += u"Αθήνα 😀 ";
    text.resize(300);
    SplitText split;
    // The split must succeed; each resulting part then becomes its own submit_sm carrying that
    // part's esm_class and octets under the plan's data_coding.
    ASSERT_TRUE(SplitIntoParts(text, LongTextForm::kUdh, 0x33, &split));
    // Sequences start at 100 and rise by one per part, so every PDU gets a distinct nonzero
    // number, since the writer refuses sequence 0.
    std::uint32_t sequence = 100;
    for (const TextPart& part : split.parts) {
        ShortMessage message;
        message.source = {0x05, 0x00, "ONDAPOST"};
        message.destination = {0x01, 0x01, "306912345678"};
        message.esmClass = part.esmClass;
        message.registeredDelivery = 1;
        message.dataCoding = split.plan.dataCoding;
        message.shortMessage = part.octets;
        Pdu pdu;
        pdu.header = Header{0, kSubmitSm, 0, sequence++};
        pdu.body = message;
        std::vector<std::uint8_t> written;
        ASSERT_EQ(WritePdu(pdu, &written), WriteError::kNone);
        CheckWithLibsmpp34(written, pdu);
    }
}

#else

// Kept under the same name when the library is absent, so the run reports the test as skipped
// instead of leaving it out.
TEST(SmppLibsmpp34, UnpacksEveryKindWeWriteIntoTheSameFields) {
    GTEST_SKIP() << "libsmpp34 is not installed (Debian package libsmpp34-dev, see "
                    "scripts/packages.txt); the build found no smpp34.h";
}

#endif

}  // namespace
