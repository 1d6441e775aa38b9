// The command script's answers: a small HTML-like XML document whose elements under
// HTML/BODY carry the result, one element on each line:
//
//     <HTML>
//     <BODY>
//     <SMSRESULT>1</SMSRESULT>
//     <SESSIONID>k3Jd9AqZ0pLm2XcV</SESSIONID>
//     </BODY>
//     </HTML>
//
// The client's reader decodes no entities and ends a value at the first '<', so a value is
// written raw with its '<' dropped and its line breaks turned into spaces.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gateway_sim {

inline constexpr std::string_view kResultElement = "SMSRESULT";

struct WebAnswer {
    // Elements in document order; SMSRESULT comes first when the answer has one.
    std::vector<std::pair<std::string, std::string>> elements;

    void Add(std::string_view name, std::string_view value) {
        elements.emplace_back(std::string(name), std::string(value));
    }
    void Add(std::string_view name, long long value) { Add(name, std::to_string(value)); }
    bool HasResult() const;
    // The SMSRESULT number (0 when there is none).
    int Result() const;
    void RemoveResult();
};

// An answer carrying only a result code.
WebAnswer ResultAnswer(int result);

std::string RenderAnswer(const WebAnswer& answer);

}  // namespace gateway_sim
