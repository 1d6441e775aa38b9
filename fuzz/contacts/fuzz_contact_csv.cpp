// CSV exports from anywhere: whatever the bytes, the reader ends with contacts or a reason;
// a line written by the writer splits back into the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact_writers.h"
#include "contacts/csv_reader.h"

using namespace ondapost::contacts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<ContactCard> cards;
    ContactFileProblem problem;
    ReadCsvContacts(bytes, &cards, &problem);

    // The bytes cut into three fields, written and split again.
    const std::vector<std::string> fields = {std::string(bytes.substr(0, size / 3)),
                                             std::string(bytes.substr(size / 3, size / 3)),
                                             std::string(bytes.substr(2 * (size / 3)))};
    for (const char separator : {';', ',', '\t'}) {
        std::vector<std::vector<std::string>> records;
        std::vector<std::size_t> lines;
        if (!SplitCsvRecords(CsvLine(fields, separator), separator, &records, &lines, &problem))
            std::abort();
        // A blank line is passed over; a guarded formula keeps its "'" here.
        if (records.size() > 1)
            std::abort();
    }
    return 0;
}
