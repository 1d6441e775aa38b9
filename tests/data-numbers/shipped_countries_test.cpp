// Real numbers of every country in the shipped Operators file, written from each country's
// national numbering plan: every mobile range is accepted, landlines are refused where they
// can be told apart, and lengths just outside the plan's bounds are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/numbers/numbers.h"
#include "data/runtime/operators_file.h"

using namespace ondapost::data;

namespace {

// Each test of this file reads this one shipped file, loaded anew by the fixture.
const char kShippedOperators[] = ONDAPOST_RESOURCES_DIR "/RuntimeRes/Operators.sms";

// One row per country of the shipped file, matched to it by name, with numbers typed as a person
// would, spaces included; Digits strips them where the tests compare.
struct CountryNumbers {
    // Must equal the file's name after conversion to UTF-8, accents included, or no row is found
    // for that country.
    const char* name;  // as the file names the country
    const char* code;
    // Bounds on the digits after the calling code; the first mobile must itself lie within them,
    // which the length test checks before using it.
    int minSize;  // lengths of the national part of its mobile numbers
    int maxSize;
    // Every mobile prefix the file lists must start the national part of at least one of these.
    // mobiles[0] is the base of the national and length checks, so the vector must not be empty.
    std::vector<const char*> mobiles;  // international form, at least one per mobile range
    // Typed with the country's own trunk digits, read with that country's code as default, and
    // expected to normalize to the same number as mobiles[0].
    const char* national;              // the first mobile as typed at home, or nullptr
    // nullptr exactly where the file gives the country no mobile prefixes; the first test ties the
    // two together.
    const char* landline;              // refused as no mobile, or nullptr where not told apart
};

// clang-format off
const std::vector<CountryNumbers>& Countries() {
    // The function-local static is built on the first call and lives for the rest of the program,
    // so pointers to its rows stay valid across loops. Etats-Unis and Canada share code 1 and are
    // told apart only by name.
    static const std::vector<CountryNumbers> countries = {
        {"France", "33", 9, 9, {"+33 6 12 34 56 78", "+33 7 81 23 45 67"}, "06 12 34 56 78", "+33 1 44 55 66 77"},
        {"Belgique", "32", 9, 9, {"+32 470 12 34 56"}, "0470 12 34 56", "+32 2 123 45 67"},
        {"Suisse", "41", 9, 9, {"+41 79 123 45 67"}, "079 123 45 67", "+41 22 123 45 67"},
        {"Luxembourg", "352", 9, 9, {"+352 621 123 456"}, "621 123 456", "+352 44 12 34"},
        {"Monaco", "377", 8, 9, {"+377 6 12 34 56 78", "+377 44 12 34 56", "+377 31 23 45 67"}, "06 12 34 56 78", "+377 93 15 20 00"},
        {"Andorre", "376", 6, 9, {"+376 312 345", "+376 612 345"}, "312 345", "+376 712 345"},
        {"Allemagne", "49", 10, 11, {"+49 151 23456789"}, "0151 23456789", "+49 30 1234567"},
        {"Autriche", "43", 7, 13, {"+43 664 1234567"}, "0664 1234567", "+43 1 5123456"},
        {"Pays-Bas", "31", 9, 9, {"+31 6 12345678"}, "06 12345678", "+31 20 123 4567"},
        {"Royaume-Uni", "44", 10, 10, {"+44 7911 123456"}, "07911 123456", "+44 20 7946 0000"},
        {"Irlande", "353", 9, 9, {"+353 87 123 4567"}, "087 123 4567", "+353 1 234 5678"},
        {"Espagne", "34", 9, 9, {"+34 612 34 56 78", "+34 712 34 56 78"}, "612 34 56 78", "+34 91 123 45 67"},
        {"Portugal", "351", 9, 9, {"+351 912 345 678"}, "912 345 678", "+351 21 123 4567"},
        {"Italie", "39", 9, 10, {"+39 312 345 6789"}, "312 345 6789", "+39 06 1234 5678"},
        {"Grèce", "30", 10, 10, {"+30 691 234 5678"}, "691 234 5678", "+30 21 0123 4567"},
        // Numbers move freely between fixed and mobile networks: no mobile rule.
        {"Danemark", "45", 8, 8, {"+45 20 12 34 56", "+45 33 12 34 56"}, "20 12 34 56", nullptr},
        {"Suède", "46", 9, 9, {"+46 70 123 45 67"}, "070 123 45 67", "+46 8 123 456 78"},
        {"Norvège", "47", 8, 8, {"+47 412 34 567", "+47 912 34 567"}, "412 34 567", "+47 22 12 34 56"},
        {"Finlande", "358", 6, 10, {"+358 40 123 4567", "+358 50 123 4567"}, "040 123 4567", "+358 9 123 4567"},
        {"Islande", "354", 7, 7, {"+354 821 2345", "+354 611 1234", "+354 771 2345"}, "821 2345", "+354 551 2345"},
        {"Pologne", "48", 9, 9, {"+48 512 345 678", "+48 451 234 567", "+48 601 234 567", "+48 661 234 567",
                                 "+48 691 234 567", "+48 721 234 567", "+48 731 234 567", "+48 781 234 567",
                                 "+48 791 234 567", "+48 881 234 567"}, "512 345 678", "+48 22 123 45 67"},
        {"République tchèque", "420", 9, 9, {"+420 731 234 567", "+420 601 234 567"}, "731 234 567", "+420 221 234 567"},
        {"Slovaquie", "421", 9, 9, {"+421 912 345 678"}, "0912 345 678", "+421 2 1234 5678"},
        {"Hongrie", "36", 9, 9, {"+36 30 123 4567", "+36 20 123 4567", "+36 31 123 4567", "+36 50 123 4567",
                                 "+36 70 123 4567"}, "06 30 123 4567", "+36 1 234 5678"},
        {"Roumanie", "40", 9, 9, {"+40 721 234 567"}, "0721 234 567", "+40 21 123 4567"},
        {"Bulgarie", "359", 9, 9, {"+359 88 123 4567", "+359 98 123 4567"}, "088 123 4567", "+359 2 123 4567"},
        {"Croatie", "385", 8, 9, {"+385 91 234 5678"}, "091 234 5678", "+385 1 234 5678"},
        {"Slovénie", "386", 8, 8, {"+386 41 123 456", "+386 30 123 456", "+386 31 123 456", "+386 51 123 456",
                                   "+386 64 123 456", "+386 65 512 345", "+386 66 012 345", "+386 68 123 456",
                                   "+386 69 123 456", "+386 70 123 456", "+386 71 123 456"}, "041 123 456", "+386 1 234 56 78"},
        {"Chypre", "357", 8, 8, {"+357 96 123456"}, "96 123456", "+357 22 123456"},
        {"Malte", "356", 8, 8, {"+356 9912 3456", "+356 7912 3456"}, "9912 3456", "+356 2123 4567"},
        {"Turquie", "90", 10, 10, {"+90 532 123 45 67"}, "0532 123 45 67", "+90 212 123 45 67"},
        {"Russie", "7", 10, 10, {"+7 912 345 67 89"}, "8 912 345 67 89", "+7 495 123 45 67"},
        {"Ukraine", "380", 9, 9, {"+380 67 123 4567", "+380 39 123 4567", "+380 50 123 4567", "+380 73 123 4567",
                                  "+380 97 123 4567"}, "067 123 4567", "+380 44 123 4567"},
        {"Maroc", "212", 9, 9, {"+212 612 345678", "+212 712 345678"}, "0612 345678", "+212 522 123456"},
        {"Algérie", "213", 9, 9, {"+213 661 23 45 67", "+213 551 23 45 67", "+213 771 23 45 67"}, "0661 23 45 67", "+213 21 12 34 56"},
        {"Tunisie", "216", 8, 8, {"+216 20 123 456", "+216 40 123 456", "+216 50 123 456", "+216 98 123 456",
                                  "+216 3001 2345", "+216 3140 1234", "+216 3240 1234", "+216 311 23456",
                                  "+216 312 34567", "+216 313 45678", "+216 315 12345", "+216 360 12345",
                                  "+216 361 12345", "+216 362 12345", "+216 363 12345", "+216 364 12345",
                                  "+216 391 23456"}, "20 123 456", "+216 71 123 456"},
        {"Egypte", "20", 10, 10, {"+20 100 123 4567"}, "0100 123 4567", "+20 2 1234 5678"},
        {"Libye", "218", 9, 9, {"+218 91 234 5678"}, "091 234 5678", "+218 21 123 4567"},
        {"Sénégal", "221", 9, 9, {"+221 77 123 45 67"}, "77 123 45 67", "+221 33 821 23 45"},
        // The leading 0 belongs to the number: it is no trunk prefix.
        {"Côte d'Ivoire", "225", 10, 10, {"+225 07 12 34 56 78", "+225 01 23 45 67 89", "+225 05 12 34 56 78"},
         "07 12 34 56 78", "+225 27 22 12 34 56"},
        {"Cameroun", "237", 9, 9, {"+237 6 71 23 45 67"}, "6 71 23 45 67", "+237 2 22 12 34 56"},
        {"Nigeria", "234", 10, 10, {"+234 802 123 4567", "+234 703 123 4567", "+234 712 345 6789", "+234 721 234 5678",
                                    "+234 813 123 4567", "+234 903 123 4567", "+234 913 123 4567"},
         "0802 123 4567", "+234 201 234 5678"},
        // Mobiles share the geographic numbering: no mobile rule.
        {"Etats-Unis", "1", 10, 10, {"+1 212 555 0100"}, "1 212 555 0100", nullptr},
        {"Canada", "1", 10, 10, {"+1 514 555 0199"}, "1 514 555 0199", nullptr},
        {"Mexique", "52", 10, 10, {"+52 55 1234 5678"}, "55 1234 5678", nullptr},
        // Mobiles are the only 11-digit numbers (area code, then 9): the length tells them.
        {"Brésil", "55", 11, 11, {"+55 11 91234 5678"}, "011 91234 5678", nullptr},
        // At home a mobile is dialled with 15 after the area code, which the international
        // form replaces by a 9 in front: only the international form is read.
        {"Argentine", "54", 11, 11, {"+54 9 11 2345 6789"}, nullptr, "+54 11 2345 6789"},
        {"Japon", "81", 10, 10, {"+81 90 1234 5678", "+81 80 1234 5678", "+81 70 1234 5678"}, "090 1234 5678", "+81 3 1234 5678"},
        {"Chine", "86", 11, 11, {"+86 138 0013 8000"}, "138 0013 8000", "+86 21 1234 5678"},
        {"Inde", "91", 10, 10, {"+91 98765 43210", "+91 63123 45678", "+91 70123 45678", "+91 81234 56789"},
         "098765 43210", "+91 11 2345 6789"},
        {"Pakistan", "92", 10, 10, {"+92 300 1234567"}, "0300 1234567", "+92 21 2345 6789"},
        {"Corée du Sud", "82", 9, 10, {"+82 10 1234 5678"}, "010 1234 5678", "+82 2 1234 5678"},
        {"Hong Kong", "852", 8, 8, {"+852 9123 4567", "+852 5123 4567", "+852 5212 3456", "+852 5312 3456",
                                    "+852 5412 3456", "+852 5512 3456", "+852 5612 3456", "+852 5712 3456",
                                    "+852 5912 3456", "+852 6123 4567", "+852 4600 1234"}, "9123 4567", "+852 2123 4567"},
        {"Singapour", "65", 8, 8, {"+65 9123 4567", "+65 8123 4567"}, "9123 4567", "+65 6123 4567"},
        {"Indonésie", "62", 9, 12, {"+62 812 3456 7890", "+62 821 2345 6789", "+62 831 2345 6789", "+62 852 3456 7890",
                                    "+62 877 1234 5678", "+62 881 2345 6789", "+62 896 1234 5678"},
         "0812 3456 7890", "+62 21 1234 5678"},
        {"Vietnam", "84", 9, 9, {"+84 912 345 678", "+84 352 345 678", "+84 562 345 678", "+84 702 345 678",
                                 "+84 812 345 678"}, "0912 345 678", "+84 24 1234 5678"},
        {"Philippines", "63", 10, 10, {"+63 917 123 4567", "+63 813 123 4567", "+63 817 123 4567"}, "0917 123 4567", "+63 2 8123 4567"},
        {"Australie", "61", 9, 9, {"+61 412 345 678"}, "0412 345 678", "+61 2 9876 5432"},
        {"Nouvelle-Zélande", "64", 8, 10, {"+64 21 123 4567"}, "021 123 4567", "+64 9 123 4567"},
        {"Israël", "972", 9, 9, {"+972 50 123 4567"}, "050 123 4567", "+972 2 123 4567"},
        {"Liban", "961", 7, 8, {"+961 3 123 456", "+961 70 123 456", "+961 71 123 456", "+961 76 123 456",
                                "+961 78 812 345", "+961 79 112 345", "+961 81 123 456"}, "03 123 456", "+961 1 123 456"},
        {"Emirats arabes unis", "971", 9, 9, {"+971 50 123 4567"}, "050 123 4567", "+971 4 123 4567"},
        {"Arabie saoudite", "966", 9, 9, {"+966 50 123 4567"}, "050 123 4567", "+966 11 234 5678"},
        {"Afrique du Sud", "27", 9, 9, {"+27 82 123 4567", "+27 61 234 5678", "+27 71 234 5678"}, "082 123 4567", "+27 11 123 4567"},
        // +262 also serves Mayotte, whose mobiles begin with 639.
        {"Réunion", "262", 9, 9, {"+262 692 12 34 56", "+262 693 12 34 56", "+262 639 12 34 56"}, "0692 12 34 56", "+262 262 12 34 56"},
        {"Guadeloupe", "590", 9, 9, {"+590 690 12 34 56", "+590 691 12 34 56"}, "0690 12 34 56", "+590 590 12 34 56"},
        {"Martinique", "596", 9, 9, {"+596 696 12 34 56", "+596 697 12 34 56"}, "0696 12 34 56", "+596 596 12 34 56"},
        {"Guyane", "594", 9, 9, {"+594 694 12 34 56"}, "0694 12 34 56", "+594 594 12 34 56"},
        {"Polynésie française", "689", 8, 8, {"+689 87 12 34 56", "+689 88 12 34 56", "+689 89 12 34 56"}, "87 12 34 56", "+689 40 12 34 56"},
        {"Nouvelle-Calédonie", "687", 6, 6, {"+687 75 12 34", "+687 51 23 45", "+687 91 23 45", "+687 80 12 34",
                                             "+687 81 12 34", "+687 82 12 34", "+687 83 12 34", "+687 84 12 34",
                                             "+687 85 12 34", "+687 86 12 34", "+687 87 12 34", "+687 89 12 34"},
         "75 12 34", "+687 25 12 34"},
    };
    return countries;
}
// clang-format on

std::string Digits(const char* text) {
    // Keeps only ASCII digits, so spaces and "+" fall away: "+33 6 12" gives "33612".
    std::string digits;
    for (; *text; ++text) {
        if (*text >= '0' && *text <= '9') {
            digits += *text;
        }
    }
    return digits;
}

// The shipped file's name is written in the Windows code page, the table in UTF-8.
std::string FromWindows1252(const char* text) {
    std::string utf8;
    for (; *text; ++text) {
        auto c = static_cast<unsigned char>(*text);
        // ASCII bytes pass unchanged.
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // Every other byte maps to the code point of the same value, which matches
            // Windows-1252 for the accented letters the names use. For é, byte 0xE9, the lead byte
            // is 0xC0 | (0xE9 >> 6) = 0xC3 and the next 0x80 | (0xE9 & 0x3F) = 0xA9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// The fixture loads the shipped file before each test, and a failed load ends that test in SetUp.
class ShippedCountriesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(tree_.LoadFile(kShippedOperators)); }

    // Always asks for a mobile. Clearing code first means the code check after a call sees only
    // what this call wrote, not what an earlier one left.
    int Normalize(const std::string& input, const char* defaultCode, std::string& number,
                  std::string& code) {
        number = input;
        code.clear();
        return NormalizeNumber(&number, &code, &tree_, defaultCode, true);
    }

    CXMLTree tree_;
};

TEST_F(ShippedCountriesTest, EveryCountryAndMobileRangeHasItsNumbers) {
    std::size_t countries = 0;
    // FindNext takes no argument, so it continues the search Find started on tree_; the loop ends
    // when it returns null.
    for (const XMLElement* c = tree_.Find(kCountryPath); c != nullptr; c = tree_.FindNext()) {
        CountryRule rule = ReadCountryRule(*c);
        // rule.name comes in the Windows code page and is converted so it compares with the UTF-8
        // table.
        std::string name = FromWindows1252(rule.name);
        SCOPED_TRACE(name);
        ++countries;
        const CountryNumbers* row = nullptr;
        for (const CountryNumbers& candidate : Countries()) {
            if (name == candidate.name) {
                row = &candidate;
            }
        }
        // A country missing from the table leaves row null, and the ASSERT ends the test before it
        // is used.
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(rule.callingCode, row->code);
        // Each country is checked three ways: the calling code must agree, every listed mobile
        // prefix must be covered by one of the row's mobiles, and the country has no landline
        // example exactly when it has no mobile rule.
        for (const std::string& prefix : rule.mobilePrefixes) {
            bool covered = false;
            for (const char* mobile : row->mobiles) {
                // The mobile's digits minus the calling code's length are the national part, and
                // rfind(prefix, 0) == 0 asks whether it starts with prefix. "+33 6 12 34 56 78"
                // gives "612345678", which covers prefix "6".
                covered |=
                    Digits(mobile).substr(std::string(row->code).size()).rfind(prefix, 0) == 0;
            }
            EXPECT_TRUE(covered) << "no mobile for prefix " << prefix;
        }
        // Danemark, the North American rows, Mexique and Brésil carry no landline because the file
        // gives them no mobile prefixes.
        EXPECT_EQ(rule.mobilePrefixes.empty(), row->landline == nullptr);
    }
    // Every file country found a row, so equal counts mean the table has no row without a country,
    // as long as its names are distinct.
    EXPECT_EQ(countries, Countries().size());
    // Fails if file and table shrink together below 70 countries.
    EXPECT_GE(countries, 70u);
}

// For each row, every mobile in international form is accepted and rewritten with the row's code,
// and the national form, read under the row's own default, gives the same number as mobiles[0].
// The landline is refused as no mobile. The first mobile cut to minSize or padded to maxSize is
// accepted, and one digit fewer or more is refused.
TEST_F(ShippedCountriesTest, MobilesAcceptedLandlinesAndWrongLengthsRefused) {
    std::string number;
    std::string code;
    for (const CountryNumbers& row : Countries()) {
        SCOPED_TRACE(row.name);
        for (const char* mobile : row.mobiles) {
            // Default 33 for numbers that already carry "+": the default must not change how they
            // are read, even for non-French rows.
            EXPECT_EQ(Normalize(mobile, "33", number, code), kNumberValid) << mobile;
            EXPECT_EQ(number, "+" + Digits(mobile));
            EXPECT_EQ(code, row.code) << mobile;
        }
        if (row.national != nullptr) {
            // Here the default is the row's own code, since the national form carries no calling
            // code.
            EXPECT_EQ(Normalize(row.national, row.code, number, code), kNumberValid)
                << row.national;
            EXPECT_EQ(number, "+" + Digits(row.mobiles[0])) << row.national;
        }
        if (row.landline != nullptr) {
            // Also in international form, so the refusal rests on the mobile prefixes alone.
            EXPECT_EQ(Normalize(row.landline, "33", number, code), kNumberNotMobile)
                << row.landline;
        }
        // The first mobile cut or lengthened to the bounds of the plan, and one digit past them.
        std::string prefix = "+" + std::string(row.code);
        // For Allemagne, "4915123456789" minus "49" leaves "15123456789", 11 digits, inside the
        // bounds 10 to 11.
        std::string national = Digits(row.mobiles[0]).substr(std::string(row.code).size());
        auto length = static_cast<int>(national.size());
        // continue skips the length checks where the first mobile lies outside the bounds, since a
        // cut or pad from it would not reach them.
        if (length < row.minSize || length > row.maxSize) {
            ADD_FAILURE() << "the first mobile lies outside the table's own bounds";
            continue;
        }
        // Keeping the leading digits keeps the mobile prefix, so only the length is on trial; for
        // Allemagne shortest is "1512345678", 10 digits.
        std::string shortest = national.substr(0, static_cast<std::size_t>(row.minSize));
        // Pads with '5' up to maxSize; Allemagne's national part already has 11 digits, so longest
        // is unchanged.
        std::string longest =
            national + std::string(static_cast<std::size_t>(row.maxSize - length), '5');
        EXPECT_EQ(Normalize(prefix + shortest, "33", number, code), kNumberValid) << shortest;
        EXPECT_EQ(Normalize(prefix + longest, "33", number, code), kNumberValid) << longest;
        // One digit under minSize, 9 digits for Allemagne, must be refused as invalid, not as no
        // mobile.
        EXPECT_EQ(Normalize(prefix + shortest.substr(0, shortest.size() - 1), "33", number, code),
                  kNumberInvalid);
        // One digit over maxSize, 12 digits for Allemagne, likewise invalid.
        EXPECT_EQ(Normalize(prefix + longest + "5", "33", number, code), kNumberInvalid);
    }
}

}  // namespace
