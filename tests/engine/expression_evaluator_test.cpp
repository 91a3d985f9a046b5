/*
 * Runs expressions through one evaluator and compares mostly the text it would show, so parsing,
 * arithmetic and formatting are checked together. The tables go through Eval, while tests that
 * need the exact double call the evaluator directly with a null output. Angle unit, number base
 * and random state stay in the evaluator between calls, so within a test the order of settings and
 * evaluations matters. Each test gets a new fixture and therefore starts from the defaults.
 */
#include "engine/expression_evaluator.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace {

// The expected value is the exact text, including its form: 1e300 is shown as "1.e+300", and
// exponents have at least three digits.
struct Case {
    const char* expression;
    const char* expected;
};

// A fresh evaluator in decimal, degrees, with a fixed random sequence.
class ExpressionEvaluatorTest : public ::testing::Test {
protected:
    ExpressionEvaluatorTest() { m_evaluator.SeedRandom(1); }

    // Drops the returned number; a test that cares about digits beyond the shown ones has to call
    // Evaluate itself.
    std::string Eval(const std::string& text) {
        std::string out;
        m_evaluator.Evaluate(text, &out);
        return out;
    }

    // Uses EXPECT and not ASSERT, so one wrong row does not hide those after it.
    void ExpectAll(const Case* begin, const Case* end) {
        for (const Case* c = begin; c != end; ++c) {
            EXPECT_EQ(Eval(c->expression), c->expected) << "expression: " << c->expression;
        }
    }

    CExpressionEvaluator m_evaluator;
};

// The argument must be a real array, since std::begin and std::end take the length from its type.
// It also needs a fixture test around it, because ExpectAll is a member.
#define EXPECT_CASES(table) ExpectAll(std::begin(table), std::end(table))

TEST_F(ExpressionEvaluatorTest, PrecedenceAndAssociativity) {
    // Rows are chosen so that another grouping gives another answer. 2^3^2 is (2^3)^2 = 64 and
    // would be 512 from the right. 2^10E1 is 2^100, not 1024 times ten.
    const Case cases[] = {
        {"2+3*4", "14"},
        {"(2+3)*4", "20"},
        {"-2^2", "4"},  // unary minus binds tighter than every binary operator
        {"2^3^2", "64"},
        {"8*2/4", "4"},
        {"1+2-3", "0"},
        {"10-4-3", "3"},
        {"12/3/2", "2"},
        {"2*-3", "-6"},
        {"--2", "2"},
        {"2--3", "5"},
        {"-(2+3)*2", "-10"},
        {"2+3\xD7"
         "4\xF7"
         "2",
         "8"},
        // '-' binds tighter than '+': a+(b-c), which the overflow of left-to-right would hide.
        {"1e300+1e300-1e300", "1.e+300"},
        // '/' binds tighter than '*': a*(b/c).
        {"1e300*1e300/1e300", "1.e+300"},
        {"1e300/1e300*1e300", "1.e+300"},
        // Operators above '/' have a precedence each too: E binds tighter than ^.
        {"2^10E1", "1.26765060022823e+030"},
        {"2E1^2", "400"},
    };
    EXPECT_CASES(cases);
}

TEST_F(ExpressionEvaluatorTest, SubtractionIsRoundedToTheOperandsDecimals) {
    // In doubles 0.3-0.1 is 0.19999999999999998; rounded to the one decimal of its operands it
    // becomes 0.2. For 100-0.01 two decimals count, which gives 99.99.
    const Case cases[] = {
        {"0.3-0.1", "0.2"},   {"5-2", "3"},          {"1.1-1", "0.1"},
        {"0.1-0.3", "-0.2"},  {"100-0.01", "99.99"}, {"1-1e-20", "1"},
        {"4.35-4.25", "0.1"}, {"1e20-1", "1.e+020"}, {"0-0", "0"},
    };
    EXPECT_CASES(cases);
    // Addition is not rounded.
    EXPECT_EQ(Eval("0.1+0.2"), "0.3");
    // The sum is 0.30000000000000004 as a double, which fifteen shown digits would hide, so the
    // returned number is compared.
    EXPECT_EQ(m_evaluator.Evaluate("0.1+0.2", nullptr), 0.1 + 0.2);
    EXPECT_EQ(m_evaluator.Evaluate("0.3-0.1", nullptr), 0.2);
}

TEST_F(ExpressionEvaluatorTest, SubtractionOfLargeValuesKeepsTheirMagnitudeAndSign) {
    // Scaling the difference to round it would overflow here; the plain difference is exact
    // enough at this size.
    const Case cases[] = {
        {"1e300-1", "1.e+300"},       {"1e308-1e307", "9.e+307"}, {"0-1e300", "-1.e+300"},
        {"-1e300-1e300", "-2.e+300"}, {"1e293-1", "1.e+293"},     {"1e292-1e291", "9.e+291"},
        {"1.7e308-1e308", "7.e+307"},
    };
    EXPECT_CASES(cases);
    // The returned number must match exactly, sign included, which the shortened text alone would
    // not prove.
    EXPECT_EQ(m_evaluator.Evaluate("0-1e300", nullptr), -1e300);
    // A difference beyond the largest double is still infinite.
    EXPECT_EQ(Eval("1.7e308-(0-1.7e308)"), "infinity");
}

// Combinations and permutations drop the fractions of their operands: 5.9C2.9 is 5C2 = 10. With
// more chosen than there are, the negative difference counts as a factor of 1, so 3P5 is 3! = 6
// and 3C5 is 3!/5! = 0.05. Remainders take the sign of the left operand, hence -7n3 is -1.
TEST_F(ExpressionEvaluatorTest, BinaryOperators) {
    // X and Y give the coordinates of a radius and an angle: 2X60 is 2*cos(60) = 1 and 2Y30 is
    // 2*sin(30) = 1. R gives the length for two sides, and < the angle of the point (x, y),
    // counted from 0 up to 360, so 1<-1 is 315 and not -45. The bitwise operators cut fractions
    // off and work in two's complement, so -1&255 is 255.
    const Case cases[] = {
        {"1.5E3", "1500"},
        {"8r3", "2"},
        {"5C2", "10"},
        {"5P2", "20"},
        {"5C0", "1"},
        {"5C5", "1"},
        {"5.9C2.9", "10"},
        {"3C5", "0.05"},
        {"3P5", "6"},
        {"2X60", "1"},
        {"2Y30", "1"},
        {"3R4", "5"},
        {"1<1", "45"},
        {"-1<0", "180"},
        {"0<1", "90"},
        {"1<-1", "315"},
        {"-1<-1", "225"},
        {"12&10", "8"},
        {"12|10", "14"},
        {"12x10", "6"},
        {"7n3", "1"},
        {"7%3", "1"},
        {"-7n3", "-1"},
        {"7.5%2", "1.5"},
        {"-1&255", "255"},
        {"2.9|0", "2"},
        // Values beyond 64 bits take the processor's "integer indefinite" value.
        {"1e30&1", "0"},
    };
    EXPECT_CASES(cases);
}

// Turning infinity or NaN into an integer would yield an ordinary-looking number and hide the
// error. When both kinds meet, NaN wins: (1/0)|sqrt(-1) is "imaginary".
TEST_F(ExpressionEvaluatorTest, BitwiseOperatorsPassAnErrorOperandOn) {
    const Case cases[] = {
        {"(1/0)&1", "infinity"},     {"1|(1/0)", "infinity"},         {"(0-1/0)x3", "infinity"},
        {"sqrt(-1)&1", "imaginary"}, {"(1/0)|sqrt(-1)", "imaginary"}, {"7|sqrt(-1)", "imaginary"},
    };
    EXPECT_CASES(cases);
}

// The short names atnh and acsh answer 0 outside their domain, as atnh(-2) and acsh(0.5) show,
// while sqrt(-1) in the error test gives "imaginary". Factorial and sum mirror negative arguments:
// !(-3) is -(3!) = -6 and sum(-3) is -(1+2+3) = -6.
TEST_F(ExpressionEvaluatorTest, FunctionsInDegrees) {
    // In dms and dc the digits behind the point are minutes and seconds: dc(1.3027) is 1 + 30/60 +
    // 27/3600 = 1.5075. pct depends on the first literal when there are two, so 200+pct(10) adds
    // 10 percent of 200 and gives 220; alone, pct(50) is just 0.5.
    const Case cases[] = {
        {"sin(30)", "0.5"},
        {"cos(90)", "0"},
        {"tan(45)", "1"},
        {"sin(180)", "0"},
        {"cos(60)", "0.5"},
        {"asin(1)", "90"},
        {"acos(0)", "90"},
        {"atan(1)", "45"},
        {"acos(1)", "0"},
        {"abs(-2)", "2"},
        {"abs(3)", "3"},
        {"cosh(0)", "1"},
        {"sinh(0)", "0"},
        {"tanh(0)", "0"},
        {"exp(1)", "2.71828182845905"},
        {"log2(8)", "3"},
        {"log(1000)", "3"},
        {"ln(1)", "0"},
        {"sqrt(16)", "4"},
        {"atanh(0.5)", "0.549306144334055"},
        {"atnh(0.5)", "0.549306144334055"},
        {"atnh(1)", "0"},
        {"atnh(-2)", "0"},
        {"asnh(0)", "0"},
        {"acsh(0.5)", "0"},
        {"acsh(1)", "0"},
        {"tenx(2)", "100"},
        {"crt(-8)", "-2"},
        {"crt(27)", "3"},
        {"cbd(2)", "8"},
        {"sqrd(3)", "9"},
        {"inv(4)", "0.25"},
        {"pm(5)", "-5"},
        {"ex(1)", "2.71828182845905"},
        {"pi", "3.14159265358979"},
        {"e", "2.71828182845905"},
        {"2*pi", "6.28318530717959"},
        {"!(5)", "120"},
        {"!(0)", "1"},
        {"!(-3)", "-6"},
        {"!(0.5)", "0.886241485039473"},  // Windschitl's approximation, not exactly Γ(1.5)
        {"!(170)", "7.257415615308e+306"},
        {"!(171)", "infinity"},
        {"sum(4)", "10"},
        {"sum(-3)", "-6"},
        {"sum(0)", "0"},
        {"sum(4.9)", "10"},
        {"sum(100000000)", "5.00000005e+015"},
        {"dms(1.5)", "1.3"},
        {"dc(1.3)", "1.5"},
        {"dc(1.3027)", "1.5075"},
        // Beyond 64 bits of hundred-millionths of a second the whole degrees are the value.
        {"dc(1e11)", "100000000000"},
        {"dc(-1e11)", "-100000000000"},
        {"dc(1e300)", "1.e+300"},
        {"dc(1e301)", "infinity"},
        {"dc(sqrt(-1))", "imaginary"},
        {"pct(50)", "0.5"},
        {"200+pct(10)", "220"},
        {"sin(30)+cos(60)", "1"},
        {"sqrt(sqrt(16))", "2"},
        {"2+sin(30)\xD7"
         "3\xB2",
         "6.5"},
    };
    EXPECT_CASES(cases);
}

TEST_F(ExpressionEvaluatorTest, AngleUnits) {
    // Unit 1 is radians. It affects the operators < and X as well as the functions: 1<1 is now
    // pi/4.
    m_evaluator.SetAngleUnit(1);
    const Case radians[] = {
        {"sin(pi/2)", "1"},           {"cos(pi)", "-1"}, {"atan(1)", "0.785398163397448"},
        {"1<1", "0.785398163397448"}, {"2X0", "2"},
    };
    EXPECT_CASES(radians);
    // Unit 2 is grads, where a right angle is 100, so -1<0 gives 200 for the half circle.
    m_evaluator.SetAngleUnit(2);
    const Case grads[] = {{"sin(100)", "1"}, {"acos(0)", "100"}, {"-1<0", "200"}};
    EXPECT_CASES(grads);
}

TEST_F(ExpressionEvaluatorTest, ErrorsAndNonFiniteResults) {
    // The text for infinity has no sign, so 1/0 and -1/0 look alike. NaN is shown as "imaginary"
    // whatever caused it, be it a root of a negative number or 0/0. A literal too small for a
    // double becomes 0 and is no error.
    const Case cases[] = {
        {"sqrt(-1)", "imaginary"},  {"1/0", "infinity"},      {"-1/0", "infinity"},
        {"ln(0)", "infinity"},      {"0/0", "imaginary"},     {"ln(-1)", "imaginary"},
        {"10^400", "infinity"},     {"1e999", "infinity"},    {"1e-999", "0"},
        {"sum(1e300)", "infinity"}, {"!(1e300)", "infinity"}, {"!(-1e300)", "infinity"},
        {"200C2", "imaginary"},  // both factorials overflow
    };
    EXPECT_CASES(cases);
}

TEST_F(ExpressionEvaluatorTest, SyntaxErrors) {
    // There is no unary plus, blanks are not skipped, and a function needs its parentheses and an
    // argument. An exponent may have three digits, so "1e1234" is refused here while "1e999" above
    // is read and overflows. An inverse sign needs a minus before it, so "\xB9" alone fails.
    const char* errors[] = {
        "2+",   "sin",   "sin2", "(1",     "()", "1e1234", "+5", "1 +2", " 1", "1)",
        "2e",   "E5",    "B",    "foo(1)", ".",  "1..2",   "1e", "pi2",  "5!", "2**3",
        "\xB9", "sin()", "1+-",  "1.2.3",  "x1", "(",      ")",  "3,5",
    };
    for (const char* text : errors) {
        EXPECT_EQ(Eval(text), "syntax error") << "expression: " << text;
    }
}

TEST_F(ExpressionEvaluatorTest, LiteralForms) {
    // An empty text counts as 0 and not as an error. A digit is needed on just one side of the
    // point, so ".5" and "5." both pass, while "." alone is in the list of errors above.
    const Case cases[] = {
        {".5", "0.5"},      {"5.", "5"},     {"1e5", "100000"},    {"1e-5", "0.00001"},
        {"1e+5", "100000"}, {"5.e2", "500"}, {"1e123", "1.e+123"}, {"A", "0"},
        {"1A", "1"},        {"AA+2", "2"},   {"007", "7"},         {"", "0"},
    };
    EXPECT_CASES(cases);
}

TEST_F(ExpressionEvaluatorTest, DisplaySymbolsAreRewritten) {
    // The superscripts apply to everything already built before them: 2\xB2\xB2 is (2^2)^2 = 16,
    // and 2-\xB9\xB2 is the square of one half. A minus directly before \xB9 belongs to it and
    // forms the inverse, so 4-\xB9 is 0.25 and no subtraction.
    const Case cases[] = {
        {"3\xB2", "9"},
        {"2\xB3", "8"},
        {"4-\xB9", "0.25"},
        {"6\xF7"
         "3\xD7"
         "2",
         "4"},
        {"2\xB2\xB2", "16"},
        {"(1+1)\xB3", "8"},
        {"2-\xB9\xB2", "0.25"},
    };
    EXPECT_CASES(cases);
}

TEST_F(ExpressionEvaluatorTest, OtherBases) {
    struct BaseCase {
        int base;
        const char* expression;
        const char* expected;
    };
    // The base applies to reading and showing alike: FF*2 is 510, shown as 1FE. Negative results
    // appear as a 32-bit two's complement word, so -1 is FFFFFFFF, and fractions are cut off, so
    // 7/2 is 3. Errors keep their words in every base.
    const BaseCase cases[] = {
        {16, "A+1", "B"},
        {16, "FF*2", "1FE"},
        {16, "-1", "FFFFFFFF"},
        {2, "0-1", "11111111111111111111111111111111"},
        {2, "101+1", "110"},
        {2, "5", "101"},  // digits are not checked against the base
        {8, "7+1", "10"},
        {36, "Z+1", "10"},
        {16, "1/0", "infinity"},
        {16, "0/0", "imaginary"},
        {16, "7/2", "3"},
        // A run too long for 64 bits keeps its low bits.
        {16, "FFFFFFFFFFFFFFFFF", "FFFFFFFF"},
        {16, "", "0"},
        {16, "G", "10"},
        {16, "1+", "syntax error"},
    };
    for (const BaseCase& c : cases) {
        // The base stays set from row to row, so each row sets its own before evaluating.
        ASSERT_EQ(m_evaluator.SetNumberBase(c.base), 1);
        EXPECT_EQ(Eval(c.expression), c.expected) << "base " << c.base << ": " << c.expression;
    }
}

TEST_F(ExpressionEvaluatorTest, ResultsInAnotherBaseWrapIntoThe32BitWord) {
    struct BaseCase {
        const char* decimal;
        const char* expected;
    };
    // Whole words of 2^32 are taken off or added until the value fits, for at most 10000 steps; a
    // value still outside after that is shown as 0. For example, -42949672959999 plus 10000 *
    // 4294967296 is 1.
    const BaseCase cases[] = {
        {"255", "FF"},
        {"4294967301", "5"},       // 2^32 + 5
        {"42949672960007", "7"},   // 10000 words + 7
        {"42953967927303", "0"},   // 10001 words + 7: too many steps
        {"-42949672959999", "1"},  // 10000 words up
        {"-42949672960001", "0"},  // 10001 words up
        {"2^60", "0"},
        {"2^61", "0"},
        {"-1e300", "0"},
    };
    for (const BaseCase& c : cases) {
        std::string out;
        // The last two arguments are the base to read in and the base to show in, in that order.
        m_evaluator.EvaluateInBases(c.decimal, &out, 10, 16);
        EXPECT_EQ(out, c.expected) << c.decimal;
    }
    std::string out;
    m_evaluator.EvaluateInBases("FF", &out, 16, 10);
    EXPECT_EQ(out, "255");
    // Bases run from 2 to 36. One outside that range on either side gives the syntax error text,
    // and the bad reading base also returns 0.
    EXPECT_EQ(m_evaluator.EvaluateInBases("1", &out, 1, 10), 0.0);
    EXPECT_EQ(out, "syntax error");
    m_evaluator.EvaluateInBases("1", &out, 10, 37);
    EXPECT_EQ(out, "syntax error");
}

TEST_F(ExpressionEvaluatorTest, SizeLimits) {
    // 255 characters, 128 literals and 255 tokens are accepted; one character more is not.
    std::string sum = "1";
    // Each round adds two characters, so the length goes from 1 to exactly 255: 128 ones and 127
    // plus signs, with the sum 128.
    while (sum.size() < 255) {
        sum += "+1";
    }
    ASSERT_EQ(sum.size(), 255u);
    EXPECT_EQ(Eval(sum), "128");
    EXPECT_EQ(Eval("1" + sum), "syntax error");
    // The deepest nesting and the longest run of prefix operators fit their stacks.
    EXPECT_EQ(Eval(std::string(127, '(') + "1" + std::string(127, ')')), "1");
    // An even number of signs cancels out and an odd one does not, so the pair shows that none is
    // lost on the way.
    EXPECT_EQ(Eval(std::string(254, '-') + "1"), "1");
    EXPECT_EQ(Eval(std::string(253, '-') + "1"), "-1");
    EXPECT_EQ(Eval(std::string(100000, '(')), "syntax error");
    // Display symbols that grow the text past 255 characters.
    EXPECT_EQ(Eval("2" + std::string(64, '\xB2')), "syntax error");

    // Outside base 10 the expression may have 39 characters.
    m_evaluator.SetNumberBase(16);
    std::string hex = "1";
    // Stops at exactly 39 characters with 20 ones in the text; 20 is 14 in base 16.
    while (hex.size() < 39) {
        hex += "+1";
    }
    EXPECT_EQ(Eval(hex), "14");
    EXPECT_EQ(Eval(hex + "+"), "syntax error");
}

TEST_F(ExpressionEvaluatorTest, EachEvaluationStartsWithClearedSlots) {
    EXPECT_EQ(Eval("200+pct(10)"), "220");
    // pct with one literal reads slot 1, which the previous evaluation had set to 10.
    EXPECT_EQ(Eval("pct(50)"), "0.5");
    EXPECT_EQ(Eval("3"), "3");
    EXPECT_EQ(Eval(""), "0");
    EXPECT_EQ(m_evaluator.Evaluate("", nullptr), 0.0);
    // The output may be null when only the number is wanted.
    EXPECT_EQ(m_evaluator.Evaluate("2+sin(30)", nullptr), 2.5);
}

TEST_F(ExpressionEvaluatorTest, RandomValuesFollowTheSeed) {
    // Seeding again makes the test independent of what the fixture has drawn.
    m_evaluator.SeedRandom(1);
    const std::string first = Eval("rand(0)");
    const std::string second = Eval("rand(0)");
    EXPECT_EQ(first, "0.00041");  // the generator's first value from seed 1 is 41
    EXPECT_NE(first, second);
    m_evaluator.SeedRandom(1);
    // The same seed must replay the sequence from its start, although two values were drawn in
    // between.
    EXPECT_EQ(Eval("rand(0)"), first);
    for (int i = 0; i < 200; ++i) {
        double value = m_evaluator.Evaluate("rand(0)", nullptr);
        ASSERT_GE(value, 0.0);
        // The first draw of 41 became 0.00041, so draws are divided by 100000, and the largest
        // draw of 32767 gives this bound.
        ASSERT_LE(value, 0.32767);
    }
}

TEST_F(ExpressionEvaluatorTest, Settings) {
    EXPECT_EQ(m_evaluator.GetAngleUnit(), 0);
    EXPECT_EQ(m_evaluator.GetNumberBase(), 10);
    EXPECT_EQ(m_evaluator.GetResultDigits(), 15);
    // Passing 3 is a request to step on, not a unit: 0 goes to 1, 1 to 2, and 2 back to 0.
    const int cycle[] = {1, 2, 0, 1};
    for (int expected : cycle) {
        EXPECT_EQ(m_evaluator.SetAngleUnit(3), 1);
        EXPECT_EQ(m_evaluator.GetAngleUnit(), expected);
    }
    // Other numbers are stored as they are, even one that names no unit; a step from there leads
    // back to 0.
    m_evaluator.SetAngleUnit(7);
    EXPECT_EQ(m_evaluator.GetAngleUnit(), 7);
    m_evaluator.SetAngleUnit(3);
    EXPECT_EQ(m_evaluator.GetAngleUnit(), 0);
    // A refused base returns 0 and leaves the old one in force, as the check for 10 shows.
    EXPECT_EQ(m_evaluator.SetNumberBase(1), 0);
    EXPECT_EQ(m_evaluator.SetNumberBase(37), 0);
    EXPECT_EQ(m_evaluator.GetNumberBase(), 10);
    EXPECT_EQ(m_evaluator.SetNumberBase(36), 1);
}

TEST_F(ExpressionEvaluatorTest, ConvertAngleMovesToTheNextUnit) {
    std::string out;
    // Converts from the current unit to the one after it. 180 degrees become pi, pi radians become
    // 200 grads, and 100 grads become 90 degrees.
    EXPECT_EQ(m_evaluator.ConvertAngle("180", &out), 1);
    EXPECT_EQ(out, "3.14159265358979");
    m_evaluator.SetAngleUnit(1);
    m_evaluator.ConvertAngle("3.14159265358979", &out);
    EXPECT_EQ(out, "200");
    m_evaluator.ConvertAngle("", &out);
    EXPECT_EQ(out, "0");
    m_evaluator.SetAngleUnit(2);
    m_evaluator.ConvertAngle("100", &out);
    EXPECT_EQ(out, "90");
    // Input may have the form the calculator shows itself, with a bare point and a padded
    // exponent.
    m_evaluator.ConvertAngle("-1.e+015", &out);
    EXPECT_EQ(out, "-900000000000000");
    // The unit itself is the caller's to change.
    EXPECT_EQ(m_evaluator.GetAngleUnit(), 2);

    // The limit is 32 characters. Past it the call returns 0 and must not touch the output, which
    // the marker text proves.
    out = "kept";
    EXPECT_EQ(m_evaluator.ConvertAngle(std::string(33, '1'), &out), 0);
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(m_evaluator.ConvertAngle(std::string(32, '1'), &out), 1);
}

}  // namespace
