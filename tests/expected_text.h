// What the program is expected to write, in the test's own words: each of
// its texts is written here once, so a typo in the program cannot hide in
// the expectation too. Line ends are those of the system the expectation is
// for: CR LF on Windows and DOS (ENCIRCLE_EXPECT_CR_LF), LF elsewhere.
#ifndef ENCIRCLE_EXPECTED_TEXT_H
#define ENCIRCLE_EXPECTED_TEXT_H

#include <string>

constexpr char kNorthPromptText[] = "North coordinate (ENT to quit)";
constexpr char kEastPromptText[] = "East coordinate";
constexpr char kOverLimitText[] = "Over the limit of input stations; hit any key";

// The text with each '\n' as the program writes it on this system.
std::string withLineEnds(const std::string &text);

// The prompts written for the given number of completed stations and the
// north prompt that follows them.
std::string promptsFor(int stations);

// Everything written when a 51st station is completed: the prompts for 50
// stations and the 51st, then the over-the-limit message.
std::string overLimitDialogue();

// The east prompt alone, as written.
std::string eastPrompt();

// The result line for the given values, the radius as printed.
std::string resultLine(unsigned north, unsigned east, const char *radius);

// n stations, each entered as "north\neast\n", with the given values.
std::string stationLines(int n, unsigned north = 100, unsigned east = 200);

#endif
