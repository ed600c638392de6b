#include "model/TcOrgCodes.h"

#include <gtest/gtest.h>

namespace {
struct CodeCase
{
    const char* text;
    bool valid;
};
}

TEST(TcOrgCodesTest, CheckInn)
{
    const CodeCase cases[] = {
        {"7707083893", true},    // legal entity, check digit 3
        {"7707083894", false},   // the same with its check digit changed
        {"7830002293", true},    //
        {"500100732259", true},  // natural person, check digits 5 and 9
        {"500100732258", false}, // second check digit wrong
        {"500100732269", false}, // first check digit wrong
        {"0000000000", false},   // its check digit computes to 0, still refused
        {"000000000000", false},  {"", false},           {"770708389", false}, // 9 digits
        {"77070838931", false},                                                // 11 digits
        {"5001007322591", false},                                              // 13 digits
        {"77070838a3", false},    {"770708389 ", false}, {"-707083893", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcOrgCodes::CheckInn(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(TcOrgCodesTest, CheckKpp)
{
    const CodeCase cases[] = {
        {"773601001", true}, {"000000000", true},  {"77360100", false},  {"7736010011", false},
        {"", false},         {"77360100A", false}, {"7736 1001", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcOrgCodes::CheckKpp(QString::fromUtf8(c.text)), c.valid) << c.text;
}

TEST(TcOrgCodesTest, CheckOktmo)
{
    const CodeCase cases[] = {
        {"", true},         {"45382000", true},   {"45382000001", true},
        {"4538200", false}, {"453820001", false}, {"4538200A", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcOrgCodes::CheckOktmo(QString::fromUtf8(c.text)), c.valid) << c.text;
}
