// Depth and weight conversions, worked by hand: 3.28 ft per metre, 0.45 kg per pound, exact
// halves to the even neighbour.
#include "records/UnitConversion.h"
#include <gtest/gtest.h>

using namespace UnitConversion;

TEST(UnitConversion, DialogConversions)
{
    enum Kind { MetresToFeet, FeetToMetres, PoundsToKg, KgToPounds };
    struct Case {
        Kind kind;
        const char* in;
        const char* out; // nullptr: not a number, the other box is left alone
    };
    const Case cases[] = {
        {MetresToFeet, "10", "33"},    // 32.8
        {FeetToMetres, "33", "10"},    // 10.06
        {FeetToMetres, "41", "12"},    // 12.5 exactly: to the even 12
        {FeetToMetres, "123", "38"},   // 37.5 exactly: to the even 38
        {MetresToFeet, "12.5", "41"},  // 41.0
        {MetresToFeet, "12.25", "40"}, // 40.18
        {MetresToFeet, "abc", nullptr},
        {MetresToFeet, "", nullptr},
        {FeetToMetres, "30.5", "0"},   // not whole
        {FeetToMetres, "x", "0"},
        {PoundsToKg, "10", "4"},       // 4.5 to the even 4
        {PoundsToKg, "30", "14"},      // 13.5 to the even 14
        {PoundsToKg, "180", "81"},     // exactly 81
        {PoundsToKg, "12.5.1", nullptr},
        {KgToPounds, "70", "156"},     // 155.56
        {KgToPounds, "9", "20"},       // exactly 20
        {KgToPounds, "70.5", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " kind " + std::to_string(c.kind));
        std::optional<QString> got;
        switch (c.kind) {
        case MetresToFeet: got = MetresTextToFeet(c.in); break;
        case FeetToMetres: got = FeetTextToMetres(c.in); break;
        case PoundsToKg: got = PoundsTextToKilograms(c.in); break;
        case KgToPounds: got = KilogramsTextToPounds(c.in); break;
        }
        if (c.out == nullptr)
            EXPECT_FALSE(got.has_value());
        else
            EXPECT_EQ(got.value_or("<none>").toStdString(), c.out);
    }
}

TEST(UnitConversion, RoundingHalfToEvenBothSigns)
{
    struct Case {
        long long num, den, expected;
    };
    const Case cases[] = {{5, 2, 2}, {7, 2, 4}, {-5, 2, -2}, {-7, 2, -4}, {11, 4, 3}, {9, 4, 2}, {-9, 4, -2}, {0, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.num) + "/" + std::to_string(c.den));
        EXPECT_EQ(DivideRoundHalfEven(c.num, c.den), c.expected);
    }
}

TEST(UnitConversion, WholeNumbersAndDecimals)
{
    EXPECT_EQ(ParseWholeNumber(" 12 ").value_or(-1), 12);
    EXPECT_FALSE(ParseWholeNumber("12.0").has_value());
    EXPECT_FALSE(ParseWholeNumber("1e3").has_value());
    EXPECT_FALSE(ParseDecimal("-").has_value());
    EXPECT_FALSE(ParseDecimal("1234567890123456").has_value()); // beyond the digits kept
    const auto d = ParseDecimal("-2.50");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->numerator, -250);
    EXPECT_EQ(d->scale, 2);
}
