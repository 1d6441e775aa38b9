// The group editor's lists: lines kept as stored bytes, found by entry number, moved between
// the two lists in the lists' order.
#include "app/recipients/group_lines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ondapost::app {
namespace {

// Five entries, read in slot order; the lists' order is another one.
std::shared_ptr<const GroupEntries> FiveEntries() {
    // `read` holds the entries in slot order, with numbers 2, 3, 5, 7 and 9 and texts in
    // Windows-1252 octets. `sorted` holds indices into `read` in list order: Dupont, Durand,
    // Émile, Martin, €uro.
    auto entries = std::make_shared<GroupEntries>();
    entries->read = {{"Martin", "Paul", "+33611111111", 2},
                     {"Dupont", "Jean", "+33612345678", 3},
                     {"\xC9mile", "Zo\xEB", "+33633333333", 5},  // "Émile Zoë"
                     {"Durand", "Marie", "+33622222222", 7},
                     {"\x80uro", "", "+33644444444", 9}};  // "€uro"
    entries->sorted = {1, 3, 2, 0, 4};
    return entries;
}

std::vector<std::int32_t> Numbers(const GroupLineList& list) {
    std::vector<std::int32_t> numbers;
    for (std::size_t row = 0; row < list.size(); ++row) {
        numbers.push_back(list.Number(row));
    }
    return numbers;
}

// RowsOf does not promise an order, so the rows are sorted before comparing.
std::vector<int> Sorted(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

TEST(GroupLinesTest, LinesConvertTheStoredTextsInTheListsOrder) {
    // The second argument selects positions in `sorted`, so row r shows `read[sorted[r]]`. For
    // example, row 1 maps to `sorted[1]` = 3, Durand, number 7.
    const GroupLineList list(FiveEntries(), {0, 1, 2, 3, 4});
    EXPECT_EQ(Numbers(list), (std::vector<std::int32_t>{3, 7, 5, 2, 9}));
    // Row 2 is `read[2]`. Its octets come back as Unicode, and `order` is its position in the list
    // order.
    const GroupLine line = list.Line(2);
    EXPECT_EQ(line.name, QStringLiteral("\u00C9mile Zo\u00EB"));
    EXPECT_EQ(line.mobile, QStringLiteral("+33633333333"));
    EXPECT_EQ(line.number, 5);
    EXPECT_EQ(line.order, 2u);
    // The name is the last name, a space, then the first name. The space stays even when the first
    // name is empty.
    EXPECT_EQ(list.Name(4), QStringLiteral("\u20ACuro "));
    EXPECT_EQ(list.Mobile(0), QStringLiteral("+33612345678"));
}

TEST(GroupLinesTest, RowsOfFindsEachLiveEntryOnceByItsNumber) {
    const GroupLineList list(FiveEntries(), {0, 1, 2, 3, 4});
    struct Case {
        const char* name;
        std::vector<std::int32_t> numbers;
        std::vector<int> rows;
    };
    // A number named twice gives its row once. Numbers that are not in the list, including -1, 0
    // and slots without entries, give no row.
    const Case cases[] = {
        {"members", {2, 9}, {3, 4}},
        {"a member twice", {5, 5, 3}, {0, 2}},
        {"numbers of no entry", {-1, 0, 1, 4, 8, 10, 1000}, {}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sorted(list.RowsOf(c.numbers)), c.rows);
    }
    // A default-built list has no entries, so nothing is found.
    EXPECT_TRUE(GroupLineList().RowsOf({2}).empty());
}

TEST(GroupLinesTest, MovedLinesKeepTheListsOrderAndAreFoundInTheirNewList) {
    GroupLineList recipients(FiveEntries(), {0, 1, 2, 3, 4});
    GroupLineList members;
    // Rows 1 and 4 move. The second 1 and the out-of-range -1 and 5 are ignored. The members come
    // in list order, 7 then 9, not in the order the rows were given.
    MoveGroupLines(recipients, members, {4, 1, 1, -1, 5});
    EXPECT_EQ(Numbers(members), (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(Numbers(recipients), (std::vector<std::int32_t>{3, 5, 2}));
    // Recipient rows 2 and 0 hold numbers 2 and 3. Merged by list order, the members become 3, 7,
    // 2, 9.
    MoveGroupLines(recipients, members, {2, 0});
    EXPECT_EQ(Numbers(members), (std::vector<std::int32_t>{3, 7, 2, 9}));
    EXPECT_EQ(Numbers(recipients), (std::vector<std::int32_t>{5}));
    // Rows count within each list.
    EXPECT_EQ(Sorted(members.RowsOf({9, 2, 5})), (std::vector<int>{2, 3}));
    EXPECT_EQ(recipients.RowsOf({5, 3}), (std::vector<int>{0}));
    // Member row 1 is number 7. Back among the recipients, it goes before 5 by list order.
    MoveGroupLines(members, recipients, {1});
    EXPECT_EQ(Numbers(recipients), (std::vector<std::int32_t>{7, 5}));
    MoveGroupLines(members, recipients, {});
    // An empty move changes neither list.
    EXPECT_EQ(members.size(), 3u);
}

}  // namespace
}  // namespace ondapost::app
