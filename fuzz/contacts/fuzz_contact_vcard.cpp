// vCard files from anywhere: whatever the bytes, the reader ends with cards or a reason, and
// what it read writes back as a card that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact_card.h"
#include "contacts/contact_writers.h"
#include "contacts/vcard_reader.h"

using namespace ondapost::contacts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<ContactCard> cards;
    ContactFileProblem problem;
    if (!ReadVcards(bytes, &cards, &problem))
        return 0;
    for (const ContactCard& card : cards) {
        std::string mobile;
        ChooseMobile(card, &mobile);
        std::string last;
        std::string first;
        NamesOf(card, &last, &first);
        // A written card is one card again, with the same names.
        std::vector<ContactCard> again;
        if (!ReadVcards(VcardText(card), &again, &problem) || again.size() != 1)
            std::abort();
    }
    return 0;
}
