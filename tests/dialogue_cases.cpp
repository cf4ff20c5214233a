#include "dialogue_cases.h"

#include "console.h"

// Pads a line with blanks after its value so that the input up to here holds
// exactly `total` bytes, the line end excluded.
static std::string padTo(const std::string &before, const std::string &value, std::size_t total)
{
    return value + std::string(total - before.size() - value.size(), ' ');
}

std::string crAtBlockEnd()
{
    // The carriage return of an empty north line is the last byte of the first
    // block and its line feed the first of the next.
    std::string input = "5\n";
    input += padTo(input, "6", kInputBlockSize - 2) + "\n";
    return input + "\r\n";
}

std::string crAtBlockEndBeforeDigits()
{
    // A north line starts with the last byte of the first block, a carriage
    // return that the next block shows to be no line end: "\r5" gives 0, not 5.
    std::string input = "1\n";
    input += padTo(input, "6", kInputBlockSize - 2) + "\n";
    return input + "\r5\n9\n\n";
}

std::string lineFeedAtBlockEnd()
{
    std::string input = padTo("", "1", kInputBlockSize - 1) + "\n";
    return input + "2\n\n";
}

std::string lineFeedStartsABlock()
{
    // A north line fills the first block; its line feed is the first byte of
    // the next, which thus hands out an empty last piece of a line that is not.
    return padTo("", "1", kInputBlockSize) + "\n2\n\n";
}

std::string digitsAcrossBlocks()
{
    // Nines fill the first block to its end; the number goes on in the next.
    return std::string(kInputBlockSize, '9') + "12345\n0\n\n";
}

const std::vector<DialogueCase> &dialogueCases()
{
    static const std::vector<DialogueCase> cases = {
        {"TypicalRun", "100\n200\n300\n400\n\n", promptsFor(2) + resultLine(200, 300, "19.569658"), 0},
        {"EmptyList", "\n", promptsFor(0) + resultLine(16000, 16000, "0.000000"), 0},
        {"CrLfLineEnds", "100\r\n200\r\n300\r\n400\r\n\r\n", promptsFor(2) + resultLine(200, 300, "19.569658"), 0},
        {"BlanksAreNotEmpty", " \t\n7\n\n", promptsFor(1) + resultLine(0, 7, "0.000000"), 0},
        {"EmptyEastGivesZero", "9\n\n\n", promptsFor(1) + resultLine(9, 0, "0.000000"), 0},
        {"SignStaysWithItsEntry", "-1\n5\n\n", promptsFor(1) + resultLine(65535, 5, "0.000000"), 0},
        {"CrLfAloneIsEmpty", "\r\n", promptsFor(0) + resultLine(16000, 16000, "0.000000"), 0},
        {"CarriageReturnLineIsNotEmpty", "\r\r\n5\n\n", promptsFor(1) + resultLine(0, 5, "0.000000"), 0},
        {"CarriageReturnInsideStays", "\r5\n5\n\n", promptsFor(1) + resultLine(0, 5, "0.000000"), 0},
        {"FiftyStationsThenEmpty", stationLines(50) + "\n", promptsFor(50) + resultLine(100, 200, "0.000000"), 0},
        {"FiftyFirstStation", stationLines(51) + "\n", overLimitDialogue(), 1},
        {"FiftyFirstStationThenEnd", stationLines(51), overLimitDialogue(), 1},
        {"FiftyFirstStationWithMoreInputWaiting", stationLines(51) + "more\n300\n400\n\n", overLimitDialogue(), 1},
        {"FiftyFirstStationWithoutLineFeed", stationLines(50) + "1\n2", overLimitDialogue(), 1},
        {"NoInputAtAll", "", promptsFor(0) + resultLine(16000, 16000, "0.000000"), 0},
        {"EndAtNorthPrompt", "100\n200\n300\n400\n", promptsFor(2) + resultLine(200, 300, "19.569658"), 0},
        {"EndAtEastPrompt", "100\n200\n300\n", promptsFor(1) + eastPrompt() + resultLine(100, 200, "0.000000"), 0},
        {"LastLineWithoutLineFeed", "100\n200\n300\n400", promptsFor(2) + resultLine(200, 300, "19.569658"), 0},
        {"CarriageReturnAtEndOfInput", "\r", promptsFor(0) + eastPrompt() + resultLine(16000, 16000, "0.000000"), 0},
        {"EndAtFiftyFirstEastPrompt", stationLines(50) + "1\n",
         promptsFor(50) + eastPrompt() + resultLine(100, 200, "0.000000"), 0},
        {"CarriageReturnAtBlockEnd", crAtBlockEnd(), promptsFor(1) + resultLine(5, 6, "0.000000"), 0},
        {"CarriageReturnAtBlockEndStays", crAtBlockEndBeforeDigits(), promptsFor(2) + resultLine(0, 7, "0.276757"), 0},
        {"LineFeedAtBlockEnd", lineFeedAtBlockEnd(), promptsFor(1) + resultLine(1, 2, "0.000000"), 0},
        {"LineFeedStartsABlock", lineFeedStartsABlock(), promptsFor(1) + resultLine(1, 2, "0.000000"), 0},
        {"DigitsAcrossBlocks", digitsAcrossBlocks(), promptsFor(1) + resultLine(43417, 0, "0.000000"), 0},
        {"LineOfAFewThousandCharacters", std::string(4000, ' ') + "12" + std::string(4000, 'z') + "\n34\n\n",
         promptsFor(1) + resultLine(12, 34, "0.000000"), 0},
        // Radii whose printed value changes if the square root is rounded
        // twice, through the x87's 64-bit precision, one each way: the
        // integers round it once, as a double square root does.
        {"RoundedOnceAtDoublePrecisionDown", "0\n0\n13114\n8086\n\n",
         promptsFor(2) + resultLine(6557, 4043, "1065.963580"), 0},
        {"RoundedOnceAtDoublePrecisionUp", "0\n0\n26540\n20710\n\n",
         promptsFor(2) + resultLine(13270, 10355, "2329.195967"), 0},
        // A UTF-8 byte-order mark, as Windows editors save a file, is no
        // part of the first entry; anywhere else it is ordinary text.
        {"Utf8ByteOrderMarkIsSkipped",
         "\xef\xbb\xbf"
         "100\n200\n300\n400\n\n",
         promptsFor(2) + resultLine(200, 300, "19.569658"), 0},
        {"Utf8ByteOrderMarkAloneIsAnEmptyList", "\xef\xbb\xbf\n", promptsFor(0) + resultLine(16000, 16000, "0.000000"),
         0},
        // A byte that would begin a UTF-16 mark, with nothing after it.
        {"FirstByteOfAUtf16MarkAloneIsText", "\xfe",
         promptsFor(0) + eastPrompt() + resultLine(16000, 16000, "0.000000"), 0},
        {"Utf8ByteOrderMarkLaterIsText",
         "5\n\xef\xbb\xbf"
         "7\n\n",
         promptsFor(1) + resultLine(5, 0, "0.000000"), 0},
        {"LongLineSpillsNothing", std::string(3000, '7') + "\n" + std::string(3000, 'x') + "\n\n",
         promptsFor(1) + resultLine(7281, 0, "0.000000"), 0},
    };
    return cases;
}
