/*
 * Exercises the text helpers of CCalcUtilities: replacing, counting and closing brackets, and
 * copying and pasting through an IClipboard. Results come back through a string pointer, and the
 * return value tells success (1) from refusal (0). The clipboard tests install a clipboard of
 * their own, while the last test relies on the one that instances share when none is installed.
 */
#include "engine/calc_utilities.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/clipboard.h"

namespace {

// A clipboard that another program holds open: nothing can be put on it.
class CLockedClipboard : public IClipboard {
public:
    bool SetText(const std::string&) override { return false; }
    std::string GetText() override { return ""; }
};

TEST(CalcUtilitiesTest, ReplaceAllRestartsFromTheBeginning) {
    CCalcUtilities utilities;
    std::string out;
    // The literal is split because a hex escape takes in each hex digit that follows it, so
    // "\xD73" would be read as a single escape.
    EXPECT_EQ(utilities.ReplaceAll("2\xD7"
                                   "3\xD7"
                                   "4",
                                   "\xD7", "*", &out),
              1);
    EXPECT_EQ(out, "2*3*4");
    // A replacement that forms a new occurrence with the text before it is replaced again.
    EXPECT_EQ(utilities.ReplaceAll("aaab", "ab", "b", &out), 1);
    // The text goes from "aaab" to "aab" to "ab" to "b", which a single pass from left to right
    // would not reach.
    EXPECT_EQ(out, "b");
    // Finding nothing to replace is still a success, and the text is copied to the output
    // unchanged.
    EXPECT_EQ(utilities.ReplaceAll("none", "x", "y", &out), 1);
    EXPECT_EQ(out, "none");
}

TEST(CalcUtilitiesTest, ReplaceAllRefusesWhatWouldNeverEnd) {
    CCalcUtilities utilities;
    std::string out = "before";
    EXPECT_EQ(utilities.ReplaceAll("a-b", "-", "--", &out), 0);  // contains what it replaces
    EXPECT_EQ(utilities.ReplaceAll("abc", "", "x", &out), 0);
    EXPECT_EQ(utilities.ReplaceAll(nullptr, "a", "b", &out), 0);
    EXPECT_EQ(utilities.ReplaceAll("a", "a", "b", nullptr), 0);
    // Growth past the calculator's 255-character texts is refused.
    EXPECT_EQ(utilities.ReplaceAll(std::string(100, 'x').c_str(), "x", "yyy", &out), 0);
    EXPECT_EQ(out, "before");
    // The limit itself is allowed: 85 times 3 is exactly 255 characters, while the 100 times 3
    // above would make 300.
    EXPECT_EQ(utilities.ReplaceAll(std::string(85, 'x').c_str(), "x", "yyy", &out), 1);
    EXPECT_EQ(out, std::string(255, 'y'));
}

TEST(CalcUtilitiesTest, BracketCounting) {
    CCalcUtilities utilities;
    EXPECT_EQ(utilities.CountOpen("sin(2+(3"), 2);
    EXPECT_EQ(utilities.CountClose("sin(2+(3)"), 1);
    EXPECT_EQ(utilities.CountOpen(nullptr), 0);
    std::string text = "sin(2+(3";
    // Two brackets are open and none is closed, so two are appended.
    utilities.CloseGroups(&text);
    EXPECT_EQ(text, "sin(2+(3))");
    text = "2)";
    utilities.CloseGroups(&text);
    // More closing than opening brackets leaves the text as it is.
    EXPECT_EQ(text, "2)");
    utilities.CloseGroups(nullptr);
}

TEST(CalcUtilitiesTest, PasteTakesTheFirstFifteenCharacters) {
    CMemoryClipboard clipboard;
    CCalcUtilities utilities;
    utilities.SetClipboard(&clipboard);
    std::string out = "old";
    // An empty clipboard still counts as a successful paste and replaces the old text with
    // nothing.
    EXPECT_EQ(utilities.PasteText(&out), 1);
    EXPECT_EQ(out, "");
    clipboard.SetText("12345678901234567890");
    utilities.PasteText(&out);
    EXPECT_EQ(out, "123456789012345");
    // The explicit length of 5 keeps the zero byte inside the string, and the paste must stop
    // there. The literal is split so that the digits after \0 do not become part of an octal
    // escape.
    clipboard.SetText(
        std::string("12\0"
                    "34",
                    5));
    utilities.PasteText(&out);
    EXPECT_EQ(out, "12");
    EXPECT_EQ(utilities.PasteText(nullptr), 0);
}

TEST(CalcUtilitiesTest, CopyPutsAtMostNinetyNineCharacters) {
    CMemoryClipboard clipboard;
    CCalcUtilities utilities;
    utilities.SetClipboard(&clipboard);
    EXPECT_EQ(utilities.CopyText("3.14159"), 1);
    EXPECT_EQ(clipboard.GetText(), "3.14159");
    // Text that is too long is cut, not refused: the call still returns 1 for 150 characters.
    EXPECT_EQ(utilities.CopyText(std::string(150, '7').c_str()), 1);
    EXPECT_EQ(clipboard.GetText(), std::string(99, '7'));
    EXPECT_EQ(utilities.CopyText(nullptr), 0);

    CLockedClipboard locked;
    utilities.SetClipboard(&locked);
    EXPECT_EQ(utilities.CopyText("1"), 0);
}

TEST(CalcUtilitiesTest, WithoutAnInstalledClipboardTheProcessKeepsItsOwn) {
    CCalcUtilities first;
    CCalcUtilities second;
    EXPECT_EQ(first.CopyText("42"), 1);
    std::string out;
    second.PasteText(&out);
    EXPECT_EQ(out, "42");
    // This one is empty, so reading "42" afterwards shows that the null pointer really brought the
    // shared clipboard back.
    CMemoryClipboard own;
    second.SetClipboard(&own);
    second.SetClipboard(nullptr);  // back to the process's clipboard
    second.PasteText(&out);
    EXPECT_EQ(out, "42");
}

}  // namespace
