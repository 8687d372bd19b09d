// The texts of floats in draw-call journal entries.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Format.h"

namespace {

// The float text as printf writes it: the fewest %g digits that strtof reads back as the value.
std::string printfFloatText(float value) {
    char buffer[32];
    for (int precision = 1; precision < 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

TEST(FloatText, IsPrintfsShortestGeneralForm) {
    using Limits = std::numeric_limits<float>;
    std::vector<float> values = {0.0f, -0.0f, 1.0f,  0.5f, 3.0f,
                                 0.1f, 1e-5f, 1e-4f, 1e9f, 16777217.0f};
    values.insert(values.end(), {Limits::denorm_min(), Limits::min(), Limits::max()});
    std::mt19937 random(20261218);
    for (int i = 0; i < 20000; ++i) {
        // Any finite float, and decimals of a few digits at every scale.
        float bits = 0.0f;
        do {
            const std::uint32_t pattern = random();
            std::memcpy(&bits, &pattern, sizeof bits);
        } while (!std::isfinite(bits));
        values.push_back(bits);
        values.push_back(static_cast<float>(random() % 10000) *
                         std::pow(10.0f, static_cast<float>(static_cast<int>(random() % 20) - 10)));
    }
    for (float value : values) {
        EXPECT_EQ(host::ui::floatText(value), printfFloatText(value)) << value;
    }
}

TEST(FloatText, ColourTextsOfTheOutline) {
    EXPECT_EQ(host::ui::colorText(MColor(1.0f, 0.5f, 0.0f)), "(1, 0.5, 0, 1)");
    EXPECT_EQ(host::ui::colorText(MColor(0.2f, 0.8f, 1.0f, 0.35f)), "(0.2, 0.8, 1, 0.35)");
}

}  // namespace
