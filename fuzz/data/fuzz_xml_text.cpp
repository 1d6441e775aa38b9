// Tag-tree parsing from memory (the gateway's HTTP answers), then the queries and the number
// rules that run on a parsed tree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/numbers/country_list.h"
#include "data/numbers/numbers.h"
#include "data/xml/xml_tree.h"
#include "platform/report.h"
#include "tree_checks.h"

using namespace ondapost::platform;
using namespace ondapost::data;

namespace {

void Quiet(ReportLevel, const char*, void*) {}

void WalkQuery(CXMLTree& tree, const char* path) {
    for (const XMLElement* e = tree.Find(path); e != nullptr; e = tree.FindNext()) {
        for (const XMLElement* child = e->firstChild; child; child = child->nextSibling) {
            (void)child->value.size();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetReportHook(&Quiet);
    std::string text(reinterpret_cast<const char*>(data), size);
    CXMLTree tree;
    tree.LoadText(text.c_str());
    fuzz_checks::CheckTree(tree);
    WalkQuery(tree, "HTML/BODY/SMSRESULT");
    WalkQuery(tree, "*/FILEVERSION");
    WalkQuery(tree, "");
    WalkQuery(tree, "*//*");
    WalkQuery(tree, "Networkfile/Country");

    std::string number = "06 12 34 56 78";
    std::string code;
    NormalizeNumber(&number, &code, &tree, "33", true);
    number = "+44 7911 123456";
    NormalizeNumber(&number, &code, &tree, "33", false);
    MessagePrice("+33612345678", 3, &tree, 1);
    for (const std::string& entry : CountryListEntries(&tree)) {
        (void)CountryCodeOfEntry(entry);
    }
    // The same bytes as a path and as a typed text.
    tree.Find(text.c_str());
    tree.FindNext();
    CleanText(text, static_cast<int>(size % 4));
    return 0;
}
