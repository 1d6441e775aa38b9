// The lists' order worked out from keys by table and by their first units must be the order
// of the names' full keys (decomposed, marks left out, case-folded), ties in their order.
#include "app/recipients/list_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/fields/text_boundary.h"

namespace ondapost::app {
namespace {

// The order by each name's whole key, computed from its text alone.
std::vector<std::uint32_t> ReferenceOrder(const std::vector<QString>& names) {
    std::vector<QString> keys;
    for (const QString& name : names) {
        keys.push_back(ListSortKey(name));
    }
    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::uint32_t x, std::uint32_t y) { return keys[x] < keys[y]; });
    return order;
}

TEST(ListOrderTest, KeyOfAWindows1252NameIsItsCharactersKeysJoined) {
    // Every pair of bytes, the typographic ones of 0x80 to 0x9F among them.
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            const std::string bytes{static_cast<char>(a), static_cast<char>(b)};
            const QString text = FromWindows1252(bytes);
            ASSERT_EQ(ListSortKey(text), ListSortKey(text.left(1)) + ListSortKey(text.mid(1)))
                << a << ' ' << b;
        }
    }
}

TEST(ListOrderTest, StoredNamesSortAsTheirConvertedTexts) {
    // Few letters, so names share long beginnings and often tie; the bytes beyond 0x7F bring
    // accents, ligatures and characters whose key has several units ("\x85", "\x99", "\xBD").
    const std::string alphabet = "aAeE\xE9\xC9\xE8n\x9C\x8C\x85\x86\x99\xBD\xFF\x9F \xB4-";
    std::mt19937 random(24);
    // Keys alike in their first units but for one beyond U+00FE ("\x9C" is "\u0153", "\x86"
    // is "\u2020"), then in the other order.
    std::vector<std::string> stored = {
        "a\x86"
        "a",
        "a\x9Cz",
        "\x86\x9C"
        "b",
        "\x9C\x86"
        "a",
        "ab\x86",
        "ab\x9C"
        "a"};
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        const std::size_t length = random() % 21;
        for (std::size_t j = 0; j < length; ++j) {
            name.push_back(alphabet[random() % alphabet.size()]);
        }
        stored.push_back(name);
    }
    std::vector<QString> texts;
    ListOrder fromBytes;
    ListOrder fromTexts;
    for (const std::string& name : stored) {
        texts.push_back(FromWindows1252(name));
        fromBytes.Add(name);
        fromTexts.Add(texts.back());
    }
    const std::vector<std::uint32_t> expected = ReferenceOrder(texts);
    EXPECT_EQ(fromBytes.Sorted(), expected);
    EXPECT_EQ(fromTexts.Sorted(), expected);
}

TEST(ListOrderTest, NamesBeyondWindows1252AndNamesInParts) {
    const std::vector<QString> texts = {
        QString::fromUtf8("\xce\xa9mega"),   // Greek: no table, the whole key
        QString::fromUtf8("e\xcc\x81mile"),  // a combining accent
        QStringLiteral("emile"),
        QString::fromUtf8("\xc3\x89mile"),
        QString::fromUtf8("\xef\xac\x81n"),  // the ligature "fi"
        QStringLiteral("FIN"),
        QStringLiteral("Zo\u00eb"),
        QStringLiteral("zoe")};
    ListOrder order;
    for (const QString& text : texts) {
        order.Add(text);
    }
    EXPECT_EQ(order.Sorted(), ReferenceOrder(texts));

    // "last name, a blank, first name" added in its parts sorts as the joined text.
    ListOrder parts;
    const std::vector<std::pair<std::string, std::string>> names = {
        {"Dupont", "Jean"}, {"Dupont", ""}, {"DUPONT", "Andr\xE9"}, {"Dupon", "Zo\xEB"}};
    std::vector<QString> joined;
    for (const auto& [last, first] : names) {
        parts.AddPart(last);
        parts.AddPart(u' ');
        parts.AddPart(first);
        parts.EndName();
        joined.push_back(FromWindows1252(last + " " + first));
    }
    EXPECT_EQ(parts.Sorted(), ReferenceOrder(joined));
}

}  // namespace
}  // namespace ondapost::app
