// Generated plain arithmetic, evaluated by the evaluator and by an independent reference: a
// precedence-climbing parser in extended precision with the calculator's rules ('-' binds
// tighter than '+', '/' tighter than '*', equal operators from the left, unary minus tighter
// than every binary operator).
#include "engine/expression_evaluator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/text_helper.h"

namespace {

// Computes while it parses, with no token list: the methods share m_pos, and each leaves it just
// behind what it has read. Failure is passed up through `ok`, which is never set back to true
// during a run.
class CReferenceEvaluator {
public:
    // False when the text does not parse. `scale` is the largest magnitude met on the way;
    // `illConditioned` is set when a divisor is tiny but not zero next to it, where the two
    // evaluators' rounding may legitimately differ by orders of magnitude.
    bool Evaluate(const std::string& text, long double* value) {
        m_text = text;
        m_pos = 0;
        // The two public fields describe the last text only, so they must be read before the next
        // call.
        scale = 0;
        illConditioned = false;
        bool ok = true;
        *value = Expression(0, &ok);
        // Leftover text is an error too: "1)" yields 1 but stops at position 1 of 2, so it is
        // refused.
        return ok && m_pos == m_text.size();
    }

    long double scale = 0;
    bool illConditioned = false;

private:
    // Zero means "not a binary operator", which is how a closing parenthesis ends the loop in
    // Expression.
    static int BindingPower(char op) {
        switch (op) {
            case '+':
                return 1;
            case '-':
                return 2;
            case '*':
                return 3;
            case '/':
                return 4;
            default:
                return 0;
        }
    }

    long double Expression(int minPower, bool* ok) {
        long double left = Unary(ok);
        while (*ok && m_pos < m_text.size()) {
            char op = m_text[m_pos];
            int power = BindingPower(op);
            if (power == 0 || power < minPower) {
                break;
            }
            ++m_pos;
            // Asking for one more than the operator's own power groups equal operators from the
            // left. In 10-4-3 the right side of the first '-' is read with minimum 3, stops at the
            // second '-', and the result is (10-4)-3 = 3. In 2+3-1 the minimum is 2, so the right
            // side takes in 3-1 first.
            long double right = Expression(power + 1, ok);
            left = Apply(op, left, right);
        }
        return left;
    }

    long double Unary(bool* ok) {
        if (m_pos < m_text.size() && m_text[m_pos] == '-') {
            ++m_pos;
            // The sign is applied before Expression looks at any operator, so it belongs to the
            // operand alone. Negation leaves the magnitude as it was and needs no Track.
            return -Unary(ok);
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '(') {
            ++m_pos;
            long double inner = Expression(0, ok);
            if (m_pos >= m_text.size() || m_text[m_pos] != ')') {
                *ok = false;
            }
            // This steps on even when the parenthesis is missing and may leave m_pos past the end.
            // Each read checks the bound first, and `ok` is already false by then.
            ++m_pos;
            return inner;
        }
        return Number(ok);
    }

    // Gathers the digits after the point as a whole number and divides once, which rounds less
    // than adding tenths and hundredths. ".05" gives 5 / 100. A lone "." has no digits and fails.
    long double Number(bool* ok) {
        long double integer = 0;
        long double fraction = 0;
        long double divisor = 1;
        bool digits = false;
        for (; m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]));
             ++m_pos) {
            integer = integer * 10 + (m_text[m_pos] - '0');
            digits = true;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            for (++m_pos;
                 m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]));
                 ++m_pos) {
                fraction = fraction * 10 + (m_text[m_pos] - '0');
                divisor *= 10;
                digits = true;
            }
        }
        *ok = *ok && digits;
        return Track(integer + fraction / divisor);
    }

    long double Apply(char op, long double a, long double b) {
        switch (op) {
            case '+':
                return Track(a + b);
            case '-':
                return Track(a - b);
            case '*':
                return Track(a * b);
            default:
                // With a scale of 1e6 a divisor below 0.001 is flagged. Such a divisor is often
                // the remainder of a cancellation and consists mostly of rounding error. An exact
                // zero is not flagged, because its infinity or NaN can still be compared.
                if (b != 0 && std::fabs(b) < 1e-9L * scale) {
                    illConditioned = true;
                }
                return Track(a / b);
        }
    }

    long double Track(long double v) {
        // An infinite scale would make the tolerance infinite and flag every later finite divisor
        // other than zero.
        if (std::isfinite(v)) {
            scale = std::max(scale, std::fabs(v));
        }
        return v;
    }

    std::string m_text;
    size_t m_pos = 0;
};

// Builds random text that follows the grammar, so a syntax error from either evaluator is a real
// disagreement. It writes no exponents, because the reference does not read them.
class CExpressionGenerator {
public:
    explicit CExpressionGenerator(unsigned seed) : m_random(seed) {}

    std::string Next() {
        std::string text;
        // Overlong texts are drawn again, which keeps them within the 255 characters the evaluator
        // accepts.
        do {
            text = Sum(0);
        } while (text.size() > 200);
        return text;
    }

private:
    // Gives 0 to n - 1, so Pick(7) == 0 is true about once in seven.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    std::string Sum(int depth) {
        std::string text = Operand(depth);
        // At most five operators at the top and two inside parentheses, so that nesting does not
        // make the text explode.
        int operators = Pick(depth == 0 ? 6 : 3);
        for (int i = 0; i < operators; ++i) {
            text += "+-*/"[Pick(4)];
            text += Operand(depth);
        }
        return text;
    }

    std::string Operand(int depth) {
        std::string prefix;
        // Several signs in a row are possible, which yields forms such as "2---3".
        while (Pick(7) == 0) {
            prefix += '-';
        }
        // The depth test ends the mutual recursion with Sum: parentheses nest three deep at most.
        if (depth < 3 && Pick(4) == 0) {
            return prefix + "(" + Sum(depth + 1) + ")";
        }
        return prefix + Number();
    }

    // Zero can come only from the first two forms, as the others add 1 to a digit or number.
    // Divisions by zero thus occur, but do not crowd out ordinary results.
    std::string Number() {
        switch (Pick(6)) {
            case 0:
                return std::to_string(Pick(10));
            case 1:
                return std::to_string(Pick(1000)) + "." + std::to_string(Pick(100));
            case 2:
                return "." + std::to_string(Pick(10)) + std::to_string(1 + Pick(9));
            case 3:
                return std::to_string(1 + Pick(999999));
            default:
                return std::to_string(1 + Pick(99));
        }
    }

    std::mt19937 m_random;
};

TEST(ExpressionDifferentialTest, GeneratedArithmeticAgreesWithTheReference) {
    CExpressionEvaluator evaluator;
    CReferenceEvaluator reference;
    // The fixed seed brings the same texts on each run, so a failure can be repeated.
    CExpressionGenerator generator(20260815);
    const int kCases = 5000;
    int compared = 0;
    for (int i = 0; i < kCases; ++i) {
        const std::string text = generator.Next();
        long double expected = 0;
        ASSERT_TRUE(reference.Evaluate(text, &expected)) << text;
        std::string out;
        const double returned = evaluator.Evaluate(text, &out);
        if (reference.illConditioned) {
            continue;
        }
        ++compared;
        // NaN equals nothing, itself included, so these results are compared by the word shown.
        if (std::isnan(expected)) {
            EXPECT_EQ(out, "imaginary") << text;
            continue;
        }
        if (std::isinf(expected)) {
            EXPECT_EQ(out, "infinity") << text;
            continue;
        }
        // Reading the shown text back puts the formatting under test as well; the returned number
        // is checked separately below.
        const long double shown = CTextHelper().ToDouble(out.c_str());
        // Twelve significant digits of the result, or of the largest value met on the way when
        // the result is what is left after cancellation.
        const long double tolerance = 1e-12L * std::fabs(expected) + 1e-13L * reference.scale;
        // If the exact result is 0 and the largest value met was 1e6, the allowed difference is
        // 1e-7.
        EXPECT_LE(std::fabs(shown - expected), tolerance)
            << text << " gives " << out << ", expected " << static_cast<double>(expected);
        EXPECT_LE(std::fabs(static_cast<long double>(returned) - expected), tolerance) << text;
    }
    // Nearly every case is comparable; ill-conditioned divisions are rare.
    EXPECT_GE(compared, kCases * 95 / 100);
}

}  // namespace
