/*
 * Builds and renders the command script's answers. A WebAnswer keeps name and value pairs in
 * order, and the result helpers find, read or drop the SMSRESULT pair. RenderAnswer writes each
 * pair as one line between the HTML and BODY tags, passing every value through CleanValue.
 */
#include "gateway-sim/web/answer.h"

#include <algorithm>
#include <cstdlib>

namespace gateway_sim {
namespace {

// Drops '<' and NUL and turns CR or LF into a space, so the value "a<b\nc" renders as "ab c" on a
// single line.
std::string CleanValue(std::string_view value) {
    std::string clean;
    clean.reserve(value.size());
    for (char c : value) {
        if (c == '<' || c == '\0')
            continue;
        clean.push_back(c == '\r' || c == '\n' ? ' ' : c);
    }
    return clean;
}

bool IsResult(const std::pair<std::string, std::string>& element) {
    return element.first == kResultElement;
}

}  // namespace

bool WebAnswer::HasResult() const {
    return std::any_of(elements.begin(), elements.end(), IsResult);
}

int WebAnswer::Result() const {
    auto found = std::find_if(elements.begin(), elements.end(), IsResult);
    // Gives 0 both when there is no SMSRESULT and when its text is not a number, since atoi yields
    // 0 for such text.
    return found == elements.end() ? 0 : std::atoi(found->second.c_str());
}

void WebAnswer::RemoveResult() {
    std::erase_if(elements, IsResult);
}

WebAnswer ResultAnswer(int result) {
    WebAnswer answer;
    answer.Add(kResultElement, result);
    return answer;
}

std::string RenderAnswer(const WebAnswer& answer) {
    std::string text = "<HTML>\r\n<BODY>\r\n";
    for (const auto& [name, value] : answer.elements)
        text += "<" + name + ">" + CleanValue(value) + "</" + name + ">\r\n";
    text += "</BODY>\r\n</HTML>\r\n";
    return text;
}

}  // namespace gateway_sim
