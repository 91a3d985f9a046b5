/*
 * Pins down the contract of CTextHelper, whose operations take C strings as sources and a
 * std::string pointer as the destination or the text to edit. The tests run from null arguments
 * through copying, comparing, searching, cutting, trimming and tokenizing to number conversion in
 * both directions. No test shares an object with another, but inside a test the steps often build
 * on the text the step before left behind, so their order matters. The number conversions are
 * mostly tables, and a failing row prints its input.
 */
#include "engine/text_helper.h"

#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(TextHelperTest, EveryOperationToleratesNullPointers) {
    CTextHelper h;
    std::string s = "keep";
    EXPECT_EQ(h.Copy(nullptr, "x"), nullptr);
    // A null source makes Copy hand back the untouched destination, while Append reports the same
    // case with null. Callers that chain on the returned pointer depend on this difference.
    EXPECT_EQ(h.Copy(&s, nullptr), &s);
    EXPECT_EQ(s, "keep");
    EXPECT_EQ(h.Clear(nullptr), 0);
    EXPECT_EQ(h.Append(nullptr, "x"), nullptr);
    EXPECT_EQ(h.Append(&s, nullptr), nullptr);
    EXPECT_EQ(h.Length(nullptr), 0);
    EXPECT_EQ(h.IsEmpty(nullptr), 1);
    EXPECT_EQ(h.FirstChar(nullptr), '\0');
    EXPECT_EQ(h.LastChar(nullptr), '\0');
    // Null on the left here and on the right in the next line both give -1, so a -1 from a null
    // argument can't be read as an order.
    EXPECT_EQ(h.Compare(nullptr, "a"), -1);
    EXPECT_EQ(h.CompareNoCase("a", nullptr), -1);
    EXPECT_EQ(h.Find(nullptr, "a"), -1);
    EXPECT_EQ(h.FindFrom("abc", nullptr, 0), -1);
    EXPECT_EQ(h.Substring(&s, nullptr, 0, 1), nullptr);
    EXPECT_EQ(h.Mid(nullptr, "abc", 0, 1), nullptr);
    EXPECT_EQ(h.FromIndex(&s, nullptr, 0), nullptr);
    EXPECT_EQ(h.Left(&s, nullptr, 1), nullptr);
    EXPECT_EQ(h.Right(nullptr, "abc", 1), nullptr);
    h.Remove(0, 1, nullptr);
    h.Insert(nullptr, "a", 0);
    h.Insert(&s, nullptr, 0);
    h.TrimLeft(nullptr);
    h.TrimRight(nullptr);
    h.Trim(nullptr);
    EXPECT_EQ(h.Tokenize("a b", nullptr), nullptr);
    EXPECT_EQ(h.Format(nullptr, "%i", 1), 0);
    EXPECT_EQ(h.IntToText(nullptr, 5), 0);
    // Null gives -1, whereas text without a number gives 0, as the conversion tables further down
    // show.
    EXPECT_EQ(h.ToInt(nullptr), -1);
    EXPECT_EQ(h.ToDouble(nullptr), -1.0);
    EXPECT_EQ(h.FormatDecimal(nullptr, 1.0, 15), 0);
    EXPECT_EQ(h.SetInstanceHandle(nullptr), 0);
    // The same string was the valid argument in many of the calls above, so this one check shows
    // that none of them wrote to it before refusing.
    EXPECT_EQ(s, "keep");
}

TEST(TextHelperTest, BasicTextOperations) {
    CTextHelper h;
    std::string s;
    // Copy and Append return the destination pointer, so the result can be dereferenced directly;
    // the text grows from "12" to "1234" across the two lines.
    EXPECT_EQ(*h.Copy(&s, "12"), "12");
    EXPECT_EQ(*h.Append(&s, "34"), "1234");
    EXPECT_EQ(h.Length("1234"), 4);
    EXPECT_EQ(h.IsEmpty(""), 1);
    EXPECT_EQ(h.IsEmpty("x"), 0);
    EXPECT_EQ(h.FirstChar("xy"), 'x');
    EXPECT_EQ(h.LastChar("xy"), 'y');
    EXPECT_EQ(h.LastChar(""), '\0');
    EXPECT_EQ(h.Clear(&s), 1);
    EXPECT_EQ(s, "");
    EXPECT_LT(h.Compare("abc", "abd"), 0);
    EXPECT_EQ(h.Compare("abc", "abc"), 0);
    EXPECT_GT(h.Compare("\xD7", "a"), 0);  // byte order: high bytes sort last
    EXPECT_EQ(h.CompareNoCase("Skins", "sKINS"), 0);
    EXPECT_LT(h.CompareNoCase("abc", "ABD"), 0);
    // When one text is the beginning of the other, ignoring case, the longer one sorts last.
    EXPECT_GT(h.CompareNoCase("abcd", "ABC"), 0);
}

TEST(TextHelperTest, FindCountsFromTheTextStart) {
    CTextHelper h;
    EXPECT_EQ(h.Find("sin(2+(3", "("), 3);
    // The search skips the bracket at 3 and finds the next one, and the result is 6 from the start
    // of the text, not 2 from the search position.
    EXPECT_EQ(h.FindFrom("sin(2+(3", "(", 4), 6);
    // A start equal to the length is still valid: no character is left to match there, but the
    // empty text in the next line is found at 3.
    EXPECT_EQ(h.FindFrom("abc", "c", 3), -1);
    EXPECT_EQ(h.FindFrom("abc", "", 3), 3);
    EXPECT_EQ(h.FindFrom("abc", "a", 4), -1);  // text shorter than start
    EXPECT_EQ(h.FindFrom("abc", "a", -1), -1);
    EXPECT_EQ(h.Find("abc", "x"), -1);
}

TEST(TextHelperTest, SubstringRefusesWhereMidClamps) {
    CTextHelper h;
    std::string dst = "unchanged";
    // Start 2 plus count 10 runs past the five characters, so Substring returns null and leaves
    // the destination as it was.
    EXPECT_EQ(h.Substring(&dst, "abcde", 2, 10), nullptr);
    EXPECT_EQ(dst, "unchanged");
    EXPECT_EQ(h.Substring(&dst, "abcde", -1, 2), nullptr);
    EXPECT_EQ(*h.Substring(&dst, "abcde", 1, 3), "bcd");
    // Start 5 is the end of the text and is accepted because the count is 0.
    EXPECT_EQ(*h.Substring(&dst, "abcde", 5, 0), "");

    struct Case {
        int start;
        int count;
        const char* expected;
    };
    // A negative start becomes 0 and the count stays whole, so -3 with 2 gives "ab" rather than
    // nothing. A negative count or a start past the end gives empty text. With start 4 and count
    // INT_MAX, adding the two as int would overflow, so the count has to be limited by what
    // remains after the start.
    const Case cases[] = {
        {2, 10, "cde"}, {-3, 2, "ab"}, {1, -4, ""}, {9, 1, ""}, {0, 5, "abcde"}, {4, INT_MAX, "e"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(*h.Mid(&dst, "abcde", c.start, c.count), c.expected) << c.start << "," << c.count;
    }
    EXPECT_EQ(*h.FromIndex(&dst, "abcde", 3), "de");
    EXPECT_EQ(*h.FromIndex(&dst, "abcde", INT_MIN), "abcde");
    EXPECT_EQ(*h.Left(&dst, "abcde", 2), "ab");
    EXPECT_EQ(*h.Left(&dst, "abcde", 9), "abcde");
    EXPECT_EQ(*h.Left(&dst, "abcde", -1), "");
    EXPECT_EQ(*h.Right(&dst, "abcde", 2), "de");
    EXPECT_EQ(*h.Right(&dst, "abcde", 9), "abcde");
    EXPECT_EQ(*h.Right(&dst, "abcde", -1), "");
    // The source may be the destination's own text.
    dst = "abcde";
    // The source pointer leads into the destination's own buffer, so clearing the destination
    // before reading the characters would lose them.
    EXPECT_EQ(*h.Mid(&dst, dst.c_str(), 1, 2), "bc");
}

TEST(TextHelperTest, RemoveAndInsertWorkInPlace) {
    CTextHelper h;
    std::string s = "1.5";
    h.Remove(1, 1, &s);
    EXPECT_EQ(s, "15");
    s = "abcdef";
    // The start moves up to 0 and the count is kept, so "ab" goes although -2 plus 2 would end
    // before the first character.
    h.Remove(-2, 2, &s);
    EXPECT_EQ(s, "cdef");
    h.Remove(2, 100, &s);
    EXPECT_EQ(s, "cd");
    // A start past the end and a negative count both change nothing; the single check below covers
    // the two calls.
    h.Remove(5, 1, &s);
    h.Remove(0, -1, &s);
    EXPECT_EQ(s, "cd");

    s = "12";
    h.Insert(&s, "-", 0);
    EXPECT_EQ(s, "-12");
    s = "12";
    // A position past the end appends, and the negative one further down inserts at the front.
    h.Insert(&s, "3", 5);
    EXPECT_EQ(s, "123");
    h.Insert(&s, ".", 1);
    EXPECT_EQ(s, "1.23");
    h.Insert(&s, "-", -4);
    EXPECT_EQ(s, "-1.23");
}

TEST(TextHelperTest, TrimRemovesWhiteSpace) {
    CTextHelper h;
    std::string s = " \t 12 \r\n";
    h.TrimLeft(&s);
    EXPECT_EQ(s, "12 \r\n");
    h.TrimRight(&s);
    EXPECT_EQ(s, "12");
    s = "   ";
    h.Trim(&s);
    EXPECT_EQ(s, "");
    s = "\xA0x";  // a no-break space is a character of the code page, not white space here
    h.Trim(&s);
    EXPECT_EQ(s, "\xA0x");
}

TEST(TextHelperTest, TokenizeContinuesWithNull) {
    CTextHelper h;
    // Leading delimiters are skipped and a run of them counts as one, so no empty tokens appear. A
    // null text continues where the last call stopped, and the delimiter set may change between
    // calls, as it does for the third token.
    const char* token = h.Tokenize(",,12, 34,,5", ", ");
    ASSERT_NE(token, nullptr);
    EXPECT_STREQ(token, "12");
    EXPECT_STREQ(h.Tokenize(nullptr, ", "), "34");
    EXPECT_STREQ(h.Tokenize(nullptr, ","), "5");
    EXPECT_EQ(h.Tokenize(nullptr, ","), nullptr);
    EXPECT_EQ(h.Tokenize(nullptr, ","), nullptr);
    // Passing a text starts again after the previous one ran out; text made only of delimiters has
    // no token at all.
    EXPECT_EQ(h.Tokenize(",,,", ","), nullptr);
}

TEST(TextHelperTest, FormatAndIntegerConversions) {
    CTextHelper h;
    std::string s;
    EXPECT_EQ(h.Format(&s, "%s=%i%c", "MenuItem", 3, '!'), 1);
    EXPECT_EQ(s, "MenuItem=3!");
    // The result is 1000 characters plus the two brackets, so the output must not depend on a
    // small fixed buffer.
    std::string longText(1000, 'x');
    EXPECT_EQ(h.Format(&s, "<%s>", longText.c_str()), 1);
    EXPECT_EQ(s.size(), 1002u);
    // IntToText returns the number of characters written, here a sign and ten digits, while Format
    // returns 1 for success.
    EXPECT_EQ(h.IntToText(&s, INT_MIN), 11);
    EXPECT_EQ(s, "-2147483648");
    EXPECT_EQ(h.IntToText(&s, 42), 2);
    EXPECT_EQ(s, "42");

    struct Case {
        const char* text;
        int expected;
    };
    // Leading white space and a sign are accepted, reading stops at the first other character, and
    // values out of range stop at the limits of int instead of wrapping.
    const Case cases[] = {
        {"42", 42},
        {"  -17abc", -17},
        {"+8", 8},
        {"abc", 0},
        {"", 0},
        {"2147483647", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(h.ToInt(c.text), c.expected) << c.text;
    }
}

TEST(TextHelperTest, ToDoubleReadsTheDecimalForm) {
    CTextHelper h;
    struct Case {
        const char* text;
        double expected;
    };
    // Only the decimal form counts: "0x10" stops after its zero and "nan" is no number, although
    // strtod would accept both. An exponent without digits is ignored, so "1eA" is 1, and a comma
    // ends the number.
    const Case cases[] = {
        {"1.5", 1.5}, {" -2.5e3x", -2500.0}, {".5", 0.5},
        {"5.", 5.0},  {"5.e2", 500.0},       {"A", 0.0},
        {"1A", 1.0},  {"1eA", 1.0},          {"0x10", 0.0},
        {"+3", 3.0},  {"1e-999", 0.0},       {"", 0.0},
        {"nan", 0.0}, {"1,5", 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(h.ToDouble(c.text), c.expected) << c.text;
    }
    EXPECT_EQ(h.ToDouble("1e999"), HUGE_VAL);
    EXPECT_EQ(h.ToDouble("-1e999"), -HUGE_VAL);
    // The second argument limits how many characters are read, so only "12" is seen.
    EXPECT_EQ(CTextHelper::ParseDecimal("12345", 2), 12.0);
}

TEST(TextHelperTest, GeneralTextKeepsThePoint) {
    struct Case {
        double value;
        int digits;
        const char* expected;
    };
    // The digits are significant digits. A value below 0.1, or one with more integer digits than
    // allowed, gets an exponent of at least three digits. The form is chosen after rounding:
    // 0.09999999999999999 rounds to 0.1 and stays plain, while 999999999999999.9 rounds up to
    // sixteen integer digits and switches.
    const Case cases[] = {
        {5.0, 15, "5."},
        {0.5, 15, "0.5"},
        {0.00001, 15, "1.e-005"},
        {2e15, 15, "2.e+015"},
        {0.0, 15, "0."},
        {-0.3, 15, "-0.3"},
        {0.1, 14, "0.1"},
        {0.05, 15, "5.e-002"},
        {123.456, 15, "123.456"},
        {999999999999999.9, 15, "1.e+015"},  // rounding moves the exponent
        {0.09999999999999999, 15, "0.1"},
        {1.0 / 3.0, 15, "0.333333333333333"},
        {1e-300, 15, "1.e-300"},
        {123456.0, 3, "1.23e+005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTextHelper::GeneralText(c.value, c.digits), c.expected) << c.value;
    }
}

TEST(TextHelperTest, FormatDecimalWritesShortValuesPlainly) {
    struct Case {
        double value;
        int digits;
        const char* expected;
    };
    // Unlike GeneralText, this drops a trailing point from plain numbers and writes small values
    // without an exponent when their digits are few: 0.05 instead of 5.e-002. With many digits, as
    // in 1.23456789012345e-005, the exponent stays. Negative zero loses its sign, and both
    // infinities give the same word.
    const Case cases[] = {
        {0.1, 15, "0.1"},
        {0.05, 15, "0.05"},
        {1e-5, 15, "0.00001"},
        {1.5e-5, 15, "0.000015"},
        {1.23456789012345e-5, 15, "1.23456789012345e-005"},
        {3.0, 15, "3"},
        {-2.5, 15, "-2.5"},
        {1e15, 15, "1.e+015"},
        {0.0, 15, "0"},
        {-0.0, 15, "0"},
        {-0.05, 15, "-0.05"},
        {123456789012345678.0, 15, "1.23456789012346e+017"},
        {1.0 / 3.0, 12, "0.333333333333"},
        {1e-300, 15, "1.e-300"},
        {HUGE_VAL, 15, "infinity"},
        {-HUGE_VAL, 15, "infinity"},
        {std::nan(""), 15, "imaginary"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(CTextHelper::FormatDecimal(&out, c.value, c.digits), 1);
        EXPECT_EQ(out, c.expected) << c.value;
    }
}

}  // namespace
