/*
 * Checks that CXMLTree turns loose tag text, given as a string or as a file, into a tree of
 * upper-cased names and values linked by firstChild and nextSibling, and that Find and FindNext
 * walk that tree by slash paths. Describe turns a loaded tree into one line and checks every back
 * link on the way, so each case compares a single string. The fixture routes reports to
 * CaptureReport between SetUp and TearDown, so g_reports holds only the current test's messages.
 * XmlFileTest adds a temporary folder for each test to hold the files it loads.
 */
#include "data/xml/xml_tree.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/report.h"

using namespace ondapost::platform;
using namespace ondapost::data;

namespace {

// Writes a tree as NAME='value'(children),sibling so that expectations read like the input.
std::string Describe(const XMLElement* list) {
    std::string out;
    const XMLElement* previous = nullptr;
    // Siblings are walked forward through nextSibling, and each element's prevSibling must point
    // at the element visited just before it, or nullptr for the first.
    for (const XMLElement* e = list; e != nullptr; e = e->nextSibling) {
        EXPECT_EQ(e->prevSibling, previous) << "broken back link at " << e->name;
        previous = e;
        if (!out.empty()) {
            out += ",";
        }
        out += e->name;
        if (!e->value.empty()) {
            out += "='" + e->value + "'";
        }
        // The recursion goes one call deeper for each level of the tree, so the deep-nesting test
        // walks its chain with a loop instead of calling Describe.
        if (e->firstChild != nullptr) {
            out += "(" + Describe(e->firstChild) + ")";
        }
    }
    return out;
}

// Filled by CaptureReport, which ignores the level and the user pointer, and cleared in SetUp
// before the hook is installed.
std::vector<std::string> g_reports;

void CaptureReport(ReportLevel, const char* message, void*) {
    g_reports.emplace_back(message);
}

class XmlTreeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_reports.clear();
        // SetReportHook hands back the hook it replaces; TearDown puts that hook back, so the
        // capture never outlives the test.
        previousHook_ = SetReportHook(&CaptureReport);
    }
    void TearDown() override { SetReportHook(previousHook_); }

    ReportHook previousHook_ = nullptr;
};

struct ParseCase {
    const char* input;
    const char* tree;
};

TEST_F(XmlTreeTest, ParsesTextIntoTheExpectedTree) {
    // The cases show the parsing rules: a value keeps its leading blanks but loses trailing ones,
    // names are upper-cased, attributes are dropped, and only text that comes before a tag's first
    // child becomes its value.
    const ParseCase cases[] = {
        {"<A>  x  </A>", "A='  x'"},
        {"<A><B>1</B></A>", "A(B='1')"},
        {"<a>v</A>", "A='v'"},
        {"<A k=\"1\" j='2'>v</A>", "A='v'"},
        {"<A>1</A><B>2</B>", "A='1',B='2'"},
        {"<R>name<C>1</C>after</R>", "R='name'(C='1')"},
        // A mismatched closing tag ends its level; what was parsed stays.
        {"<R><A><B>1</B></X></A><C>2</C></R>", "R(A(B='1'))"},
        {"<A><B>1</B><C>2</X><D>3</D></A>", "A(B='1',C='2')"},
        {"<A>x</A>tail<B>1</B>", "A='x'"},
        {"</A><B>1</B>", ""},
        {"<A>x", "A='x'"},
        {"<A>1</A", "A='1'"},
        {"<A>a&amp;b</A>", "A='a&amp;b'"},
        // Declarations and empty-element tags are plain opening tags that wrap what follows.
        {"<?xml version='1.0'?><A>1</A>", "?XML(A='1')"},
        {"<A/><B>1</B>", "A/(B='1')"},
        {"<HTML><BODY><SMSRESULT>1</SMSRESULT><SESSIONID>ab12</SESSIONID></BODY></HTML>",
         "HTML(BODY(SMSRESULT='1',SESSIONID='ab12'))"},
        {"", ""},
        {"  \r\n\t ", ""},
    };
    for (const ParseCase& c : cases) {
        CXMLTree tree;
        ASSERT_TRUE(tree.LoadText(c.input)) << c.input;
        EXPECT_EQ(Describe(tree.Root()), c.tree) << c.input;
    }
    EXPECT_TRUE(g_reports.empty());
}

// A load whose text ends on an opening tag with nothing after it empties the whole tree, not only
// that tag, and raises one report. The tree loaded first shows that the earlier content is
// discarded too.
TEST_F(XmlTreeTest, LoneOpeningTagReportsAndLeavesTheTreeEmpty) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText("<A>1</A>"));
    ASSERT_TRUE(tree.LoadText("<A>"));
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(g_reports, std::vector<std::string>{"CXMLTree : can not allocate XML tag"});

    g_reports.clear();
    ASSERT_TRUE(tree.LoadText("<R><A>1</A><B>"));
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_EQ(g_reports.size(), 1u);
}

// A null pointer makes LoadText return false before anything is cleared, so the earlier tree is
// still there.
TEST_F(XmlTreeTest, NullTextIsRefusedAndKeepsTheTree) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText("<A>1</A>"));
    EXPECT_FALSE(tree.LoadText(nullptr));
    EXPECT_EQ(Describe(tree.Root()), "A='1'");
}

// There are 200000 opening tags and no closing tags, which gives 200000 elements. Counting
// firstChild steps therefore gives 199999, and the innermost element holds x.
TEST_F(XmlTreeTest, DeepNestingDoesNotExhaustTheStack) {
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        text += "<A>";
    }
    text += "x";
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(text.c_str()));
    int depth = 0;
    const XMLElement* e = tree.Root();
    for (; e != nullptr && e->firstChild != nullptr; e = e->firstChild) {
        ++depth;
    }
    EXPECT_EQ(depth, 199999);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->value, "x");
}

struct QueryCase {
    const char* path;
    const char* value;  // null: no element expected
};

// There are two top-level elements, R and S. R has three direct C children, valued a, b and c,
// plus a fourth C nested under X.
const char kQueryDocument[] =
    "<R><FILEVERSION>3</FILEVERSION><C>a<P>1</P></C><C>b</C><X><C>deep</C></X><C>c</C></R>"
    "<S><Y><X>two</X></Y><X>one</X></S>";

TEST_F(XmlTreeTest, FindFollowsSlashPaths) {
    // A star matches any name, and names match whatever their case. R//C and S//X return the
    // element one level below what R/C and S/X return, here deep and two. The path S returns S
    // itself, whose value is empty.
    const QueryCase cases[] = {
        {"*/FILEVERSION", "3"}, {"r/c", "a"},     {"R/C/P", "1"},     {"R//C", "deep"},
        {"S//X", "two"},        {"S/X", "one"},   {"*/X/C", "deep"},  {"*/*/P", "1"},
        {"Q/C", nullptr},       {"R/Q", nullptr}, {"R/C/Q", nullptr}, {"S", ""},
    };
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(kQueryDocument));
    for (const QueryCase& c : cases) {
        const XMLElement* found = tree.Find(c.path);
        if (c.value == nullptr) {
            EXPECT_EQ(found, nullptr) << c.path;
        } else {
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->value, c.value) << c.path;
        }
    }
    const XMLElement* first = tree.Find("");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "R");
}

TEST_F(XmlTreeTest, FindNextWalksTheSameLevelOnly) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(kQueryDocument));
    std::vector<std::string> seen;
    // FindNext moves on from the last match through later siblings that have the same name. For
    // r/C that gives b and c but not the C under X. Once the walk is exhausted, FindNext keeps
    // returning nullptr.
    for (const XMLElement* e = tree.Find("Networkfile/Country"); e; e = tree.FindNext()) {
        seen.push_back(e->value);
    }
    EXPECT_TRUE(seen.empty());

    for (const XMLElement* e = tree.Find("r/C"); e; e = tree.FindNext()) {
        seen.push_back(e->value);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(tree.FindNext(), nullptr);

    // An empty path walks the top level.
    ASSERT_NE(tree.Find(""), nullptr);
    const XMLElement* second = tree.FindNext();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "S");
    EXPECT_EQ(tree.FindNext(), nullptr);

    EXPECT_EQ(tree.Find("Q/C"), nullptr);
    EXPECT_EQ(tree.FindNext(), nullptr);
}

// Loading again drops the remembered match, so FindNext finds nothing even though the new tree
// also has R/C.
TEST_F(XmlTreeTest, LoadForgetsTheCurrentMatch) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText(kQueryDocument));
    ASSERT_NE(tree.Find("R/C"), nullptr);
    ASSERT_TRUE(tree.LoadText("<R><C>z</C></R>"));
    EXPECT_EQ(tree.FindNext(), nullptr);
}

class XmlFileTest : public XmlTreeTest {
  protected:
    void SetUp() override {
        XmlTreeTest::SetUp();
        // The folder name joins the process id and the test name, so concurrent runs and separate
        // tests never share files. TearDown removes the folder before it restores the hook.
        dir_ = std::filesystem::temp_directory_path() /
               ("xml_tree_test_" + std::to_string(::getpid()) + "_" + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        XmlTreeTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& content) {
        std::filesystem::path path = dir_ / name;
        // The file is written in binary mode so that the CR LF line ends reach LoadFile as
        // written.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(XmlFileTest, ReadsAFileLineByLine) {
    CXMLTree tree;
    std::string path = Write("a.sms",
                             "<NETWORKFILE>\r\n<FILEVERSION>7</FILEVERSION>\r\n"
                             "<COUNTRY>France\r\n<PREFIX>33</PREFIX>\r\n</COUNTRY>\r\n"
                             "</NETWORKFILE>\r\n");
    ASSERT_TRUE(tree.LoadFile(path.c_str()));
    // The carriage returns are stripped from each line. COUNTRY takes its value from its own line
    // and its children from the lines that follow.
    EXPECT_EQ(Describe(tree.Root()), "NETWORKFILE(FILEVERSION='7',COUNTRY='France'(PREFIX='33'))");
}

TEST_F(XmlFileTest, ValueContinuedOnTheNextLineLosesTheRestOfTheLevel) {
    CXMLTree tree;
    std::string path = Write("b.sms", "<R>\n<A>one\ntwo</A>\n<B>2</B>\n</R>\n");
    ASSERT_TRUE(tree.LoadFile(path.c_str()));
    EXPECT_EQ(Describe(tree.Root()), "R(A='one')");
}

TEST_F(XmlFileTest, LongLinesArriveInPiecesOf499Characters) {
    CXMLTree tree;
    // Line 2 holds 608 characters: A's value is cut after the first piece's 496 x.
    std::string path =
        Write("long.sms", "<R>\n<A>" + std::string(600, 'x') + "</A>\n<B>2</B>\n</R>\n");
    ASSERT_TRUE(tree.LoadFile(path.c_str()));
    // The first piece is 499 characters: the 3 of the opening tag plus 496 x. The value therefore
    // ends there, and the rest of the line, along with B, is lost.
    EXPECT_EQ(Describe(tree.Root()), "R(A='" + std::string(496, 'x') + "')");

    // A closing tag that straddles character 499 ends the parse.
    path = Write("cut.sms", "<R><A>" + std::string(491, 'y') + "</A><B>2</B></R>\n");
    ASSERT_TRUE(tree.LoadFile(path.c_str()));
    EXPECT_EQ(Describe(tree.Root()), "R(A='" + std::string(491, 'y') + "')");

    // Nothing of the cut line takes part in the next load.
    path = Write("next.sms", "<Z>1</Z>\n");
    ASSERT_TRUE(tree.LoadFile(path.c_str()));
    EXPECT_EQ(Describe(tree.Root()), "Z='1'");
}

TEST_F(XmlFileTest, MissingFileKeepsTheTree) {
    CXMLTree tree;
    ASSERT_TRUE(tree.LoadText("<A>1</A>"));
    // When the file cannot be opened, LoadFile returns false and the tree loaded before stays as
    // it was.
    EXPECT_FALSE(tree.LoadFile((dir_ / "absent.sms").c_str()));
    EXPECT_EQ(Describe(tree.Root()), "A='1'");
}

}  // namespace
