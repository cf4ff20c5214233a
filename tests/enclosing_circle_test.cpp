// The circle around the stations and the line that reports it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

#include "console.h"
#include "enclosing_circle.h"
#include "radius.h"
#include "station_marks.h"
#include "test_support.h"

namespace {

StationTable tableOf(std::initializer_list<Station> stations)
{
    StationTable table{};
    for (const Station &station : stations)
        table.stations[table.count++] = station;
    return table;
}

double gridUnitsOf(GridDistance distance)
{
    double gridUnits = 0.0;
    toGridUnits(distance, gridUnits);
    return gridUnits;
}

std::string reportOf(const EnclosingCircle &circle)
{
    return writtenBy([&circle](Console &console) { writeResultLine(console, circle); });
}

struct CircleCase : TableRow {
    StationTable table;
    unsigned northCenter;
    unsigned eastCenter;
    const char *radius;  // as printed, in nautical miles
};

using EnclosingCircleReport = testing::TestWithParam<CircleCase>;

TEST_P(EnclosingCircleReport, WritesTheResultLine)
{
    const CircleCase &c = GetParam();
    EXPECT_EQ(reportOf(computeEnclosingCircle(c.table)), resultLine(c.northCenter, c.eastCenter, c.radius));
}

const CircleCase kCircleCases[] = {
    {"NoStations", tableOf({}), 16000, 16000, "0.000000"},
    {"OneStation", tableOf({{100, 200}}), 100, 200, "0.000000"},
    {"AllOnOnePoint", tableOf({{500, 700}, {500, 700}, {500, 700}}), 500, 700, "0.000000"},
    {"Origin", tableOf({{0, 0}}), 0, 0, "0.000000"},
    {"TwoStations", tableOf({{100, 200}, {300, 400}}), 200, 300, "19.569658"},
    {"CenterRoundsDown", tableOf({{1, 10}, {2, 20}}), 1, 15, "0.705594"},
    {"OnOneAxis", tableOf({{100, 0}, {300, 0}}), 200, 0, "13.837838"},
    {"NotTheSmallestCircle", tableOf({{1000, 1000}, {3000, 1000}, {2000, 4000}}), 2000, 2500, "249.465169"},
    {"AcrossTheUsualGrid", tableOf({{0, 0}, {32000, 32000}}), 16000, 16000, "3131.145271"},
    {"AllAbove32000", tableOf({{32500, 100}, {32500, 300}}), 32500, 200, "13.837838"},
    {"Above32767", tableOf({{40000, 100}}), 40000, 100, "0.000000"},
    {"WholeRange", tableOf({{0, 0}, {65535, 65535}}), 32767, 32767, "6412.585515"},
    {"TopCorner", tableOf({{65535, 65535}}), 65535, 65535, "0.000000"},
    // 256/1850 folded into one constant would print 2371.253459.
    {"MultiplyThenDivide", tableOf({{9410, 6528}, {30590, 33472}}), 20000, 20000, "2371.253458"},
};

ENCIRCLE_TABLE(EnclosingCircleReport, kCircleCases);

// The radius is the square root rounded once to double, on every target. An
// x87 left at its own precision would round these to 64 bits of mantissa
// first, and then to the double on the other side.
TEST(EnclosingCircle, RadiusIsTheCorrectlyRoundedSquareRoot)
{
    struct {
        StationTable table;
        double radius;
    } const rows[] = {
        {tableOf({{0, 0}, {2000, 138}}), 0x1.f53057998eacfp+9},    // the root of 1000^2 + 69^2
        {tableOf({{0, 0}, {2002, 148}}), 0x1.f5dda307f2d47p+9},    // of 1001^2 + 74^2
        {tableOf({{0, 0}, {2002, 1438}}), 0x1.341d8d8b10b87p+10},  // of 1001^2 + 719^2
    };
    for (const auto &row : rows)
        EXPECT_EQ(gridUnitsOf(computeEnclosingCircle(row.table).radius), row.radius);
}

double distance(const Station &station, const EnclosingCircle &circle)
{
    double north = double(station.north) - double(circle.northCenter);
    double east = double(station.east) - double(circle.eastCenter);
    // Stored, so rounded to double as the program's radius is; an x87 keeps
    // more bits in its registers.
    volatile double rounded = std::sqrt(north * north + east * east);
    return rounded;
}

// Over the whole 16-bit range, the center is the rectangle's midpoint, the
// circle holds every station and touches the farthest.
TEST(EnclosingCircle, HoldsEveryStationAnywhereOnTheGrid)
{
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint16_t>(seed >> 8);
    };
    for (int round = 0; round < 2000; ++round) {
        StationTable table{};
        table.count = static_cast<std::int16_t>(1 + round % kStationLimit);
        unsigned northMin = 65535, northMax = 0, eastMin = 65535, eastMax = 0;
        for (int i = 0; i < table.count; ++i) {
            // Every third table keeps to the top of the range, where 16-bit sums wrap.
            std::uint16_t north = round % 3 == 0 ? static_cast<std::uint16_t>(next() | 0x8000) : next();
            std::uint16_t east = next();
            table.stations[i] = {north, east};
            northMin = std::min(northMin, unsigned(north));
            northMax = std::max(northMax, unsigned(north));
            eastMin = std::min(eastMin, unsigned(east));
            eastMax = std::max(eastMax, unsigned(east));
        }
        EnclosingCircle circle = computeEnclosingCircle(table);
        ASSERT_EQ(circle.northCenter, (northMin + northMax) / 2);
        ASSERT_EQ(circle.eastCenter, (eastMin + eastMax) / 2);
        double farthest = 0.0;
        for (int i = 0; i < table.count; ++i) {
            ASSERT_LE(distance(table.stations[i], circle), gridUnitsOf(circle.radius)) << "round " << round;
            farthest = std::max(farthest, distance(table.stations[i], circle));
        }
        ASSERT_EQ(gridUnitsOf(circle.radius), farthest);
    }
}

// The station that does not seem to belong: the one whose removal shrinks
// the radius most, to less than half, with no other shrinking it as much,
// and with a value more than three times the others' greatest.
TEST(Suspect, IsTheStationWhoseRemovalShrinksTheRadiusToLessThanHalf)
{
    struct {
        const char *name;
        StationTable table;
        int suspect;
    } const rows[] = {
        {"3000 typed for 300", tableOf({{100, 200}, {300, 400}, {3000, 300}}), 2},
        {"the same, typed first", tableOf({{3000, 300}, {100, 200}, {300, 400}}), 0},
        {"two stations: nothing to judge", tableOf({{100, 200}, {3000, 300}}), -1},
        {"a tight cluster", tableOf({{500, 500}, {502, 501}, {499, 503}, {501, 498}}), -1},
        // Either far station's removal leaves the same circle.
        {"two equal candidates", tableOf({{2000, 2000}, {2002, 2000}, {2001, 4000}, {2001, 0}}), -1},
        // Without either end the radius is 500 of 1000: half, not less.
        {"exactly half", tableOf({{0, 0}, {0, 1000}, {0, 2000}}), -1},
        // Under half, but no value far out of the others' range.
        {"three in a line", tableOf({{0, 0}, {0, 100}, {0, 201}}), -1},
        {"just under half", tableOf({{0, 0}, {0, 1000}, {0, 2002}}), -1},
        {"a value exactly three times the others' greatest", tableOf({{100, 100}, {200, 200}, {600, 150}}), -1},
        {"a value just over three times", tableOf({{100, 100}, {200, 200}, {601, 150}}), 2},
        {"an east value ten times too large", tableOf({{1500, 1200}, {1700, 1400}, {1600, 13004}, {1650, 1300}}), 2},
    };
    for (const auto &row : rows)
        EXPECT_EQ(findSuspect(row.table), row.suspect) << row.name;
}

// How often the mark fires, measured as a screen's test is: lists with no
// typo, north and east each drawn from 1000 to 3000, and the same lists
// with one value of one station typed with a digit too many (ten times the
// value plus a digit). The rates are printed, and held to their goals.
TEST(Suspect, FiresRarelyWithNoTypoAndFindsNearlyEveryTypo)
{
    std::uint64_t state = 20270103;
    auto next = [&state](std::uint64_t below) {
        state = state * 6364136223846793005U + 1442695040888963407U;
        return (state >> 33) % below;
    };
    struct {
        int stations;
        int lists;
        double mostMarkedWithNoTypo;  // percent
    } const goals[] = {{3, 20000, 10.0}, {4, 20000, 2.0}, {5, 20000, 0.5}, {10, 10000, 0.5}, {50, 2000, 0.5}};
    for (const auto &goal : goals) {
        int marked = 0;
        int found = 0;
        for (int list = 0; list < goal.lists; ++list) {
            StationTable table{};
            for (int i = 0; i < goal.stations; ++i)
                table.stations[table.count++] = {static_cast<std::uint16_t>(1000 + next(2001)),
                                                 static_cast<std::uint16_t>(1000 + next(2001))};
            marked += findSuspect(table) >= 0 ? 1 : 0;
            auto typo = static_cast<int>(next(static_cast<std::uint64_t>(goal.stations)));
            std::uint16_t &value = next(2) == 0 ? table.stations[typo].north : table.stations[typo].east;
            value = static_cast<std::uint16_t>(std::uint64_t{value} * 10 + next(10));
            found += findSuspect(table) == typo ? 1 : 0;
        }
        double falseRate = 100.0 * marked / goal.lists;
        double foundRate = 100.0 * found / goal.lists;
        std::printf("%2d stations, %5d lists: %.2f%% marked with no typo, %.2f%% of typos found\n", goal.stations,
                    goal.lists, falseRate, foundRate);
        EXPECT_LE(falseRate, goal.mostMarkedWithNoTypo) << goal.stations << " stations";
        EXPECT_GE(foundRate, 95.0) << goal.stations << " stations";
    }
}

TEST(Suspect, TheCircleWithoutAStationFollowsTheSameRule)
{
    StationTable table = tableOf({{100, 200}, {300, 400}, {3000, 300}});
    EnclosingCircle without = computeEnclosingCircle(table, 2);
    EXPECT_EQ(without.northCenter, 200);
    EXPECT_EQ(without.eastCenter, 300);
    EXPECT_EQ(without.radius.square, 20000u);
    EXPECT_EQ(reportOf(without), resultLine(200, 300, "19.569658"));
    // The station at the radius of the whole list is the first, not the one typed wrong.
    EnclosingCircle whole = computeEnclosingCircle(table);
    EXPECT_TRUE(isAtRadius(table.stations[0], whole));
    EXPECT_FALSE(isAtRadius(table.stations[2], whole));
    StationExtremes extremes = findExtremes(table, 0);
    EXPECT_EQ(extremes.northMin, 300);
    EXPECT_EQ(extremes.northMax, 3000);
    EXPECT_EQ(extremes.eastMin, 300);
    EXPECT_EQ(extremes.eastMax, 400);
    StationTable one = tableOf({{100, 200}});
    EXPECT_EQ(reportOf(computeEnclosingCircle(one, 0)), resultLine(16000, 16000, "0.000000"));
}

}  // namespace
