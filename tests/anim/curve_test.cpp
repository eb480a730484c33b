// Curves: Hermite evaluation with tangents, held end values, and reading from scene data.
#include "engine/anim/curve.hpp"

#include <gtest/gtest.h>

namespace sb {
namespace {

TEST(Curve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
    // Each key reads as time, value, in tangent, out tangent. With both tangents zero only h01 =
    // 3t² - 2t³ is left, so 0.25 gives 0.1875 - 0.03125 = 0.15625.
    const Curve flat({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});  // smoothstep
    // Rises by 2 per unit of time over a segment 2 long, which also exercises a segment length
    // other than 1: 2 + 2 * 0.5 = 3. Time 9 lies past the last key and holds 6.
    const Curve line = Curve::linear(0.0f, 2.0f, 2.0f, 6.0f);
    const Curve steep({{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 3.0f, 0.0f}});
    struct Case {
        const Curve* curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&flat, -1.0f, 0.0f},
        {&flat, 0.25f, 0.15625f},
        {&flat, 0.5f, 0.5f},
        {&flat, 2.0f, 1.0f},
        {&line, 0.5f, 3.0f},
        {&line, 1.5f, 5.0f},
        {&line, 9.0f, 6.0f},
        // Steep tangents overshoot in the middle of the segment: h10*3 + h01 + h11*3 at 0.25.
        {&steep, 0.25f, 0.140625f * 3.0f + 0.15625f - 0.046875f * 3.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->evaluate(c.time), c.expected, 1e-5) << c.time;
    // A curve without keys gives 0 and must not reach for a first or last key.
    EXPECT_EQ(Curve().evaluate(3.0f), 0.0f);
}

TEST(Curve, ReadsBothKeyFormsAndReportsBadKeysWithTheirPath) {
    ReadContext ok("scenes/x.json", ReadContext::Mode::Build);
    Curve a, b;
    Codec<Curve>::read(json::parse(R"([[0, 0], [1, 1, 2, 3]])"), a, ok);
    Codec<Curve>::read(
        json::parse(R"([{"time": 0, "value": 0}, {"time": 1, "value": 1, "in": 2, "out": 3}])"), b, ok);
    ASSERT_TRUE(ok.ok());
    ASSERT_EQ(a.keys().size(), 2u);
    for (float t : {0.2f, 0.5f, 0.9f}) EXPECT_FLOAT_EQ(a.evaluate(t), b.evaluate(t));
    // The two forms would also agree if both dropped their tangents, so this pins the third array
    // element to the in tangent.
    EXPECT_EQ(a.keys()[1].inTangent, 2.0f);

    struct Bad {
        const char* json;
        const char* error;
    };
    const Bad cases[] = {
        {R"([[0, 0], [1]])", "scenes/x.json: /1: expected a key [time, value] or [time, value, in, out]"},
        {R"([[1, 0], [0, 1]])", "scenes/x.json: /1: key times must not decrease"},
        {R"([{"time": 0, "valeu": 1}])", "scenes/x.json: /0/valeu: a curve key has no field \"valeu\""},
        {R"({"time": 0})", "scenes/x.json: /: expected an array of curve keys"},
        {R"([[0, "a"]])", "scenes/x.json: /0/1: expected a number"},
    };
    for (const Bad& c : cases) {
        // A fresh context for each case, so that errors()[0] belongs to this curve and not to an
        // earlier one.
        ReadContext ctx("scenes/x.json", ReadContext::Mode::Build);
        // Filled with a constant 5 beforehand, so a failed read that cleared or partly filled the
        // curve would show at 0.5.
        Curve out = Curve::linear(0, 5, 1, 5);
        Codec<Curve>::read(json::parse(c.json), out, ctx);
        ASSERT_FALSE(ctx.ok()) << c.json;
        // rfind from position 0 finds the text only as a prefix, so the message may go on after
        // it.
        EXPECT_EQ(ctx.errors()[0].text().rfind(c.error, 0), 0u) << ctx.errors()[0].text();
        EXPECT_EQ(out.evaluate(0.5f), 5.0f) << "a bad curve leaves the field as it was";
    }
}

}  // namespace
}  // namespace sb
