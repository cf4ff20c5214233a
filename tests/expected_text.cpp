/*
 * Builds expected output from the prompt constants with bare line feeds and converts each piece
 * once through withLineEnds, while stationLines, being input, stays unconverted.
 */
#include "expected_text.h"

std::string withLineEnds(const std::string &text)
{
#if defined(_WIN32) || defined(ENCIRCLE_EXPECT_CR_LF)
    std::string written;
    for (char c : text) {
        if (c == '\n')
            written += "\r\n";
        else
            written += c;
    }
    return written;
#else
    return text;
#endif
}

std::string promptsFor(int stations)
{
    std::string text;
    // With 0 stations the loop adds nothing, leaving just the north prompt.
    for (int i = 0; i < stations; ++i)
        text += std::string(kNorthPromptText) + "\n" + kEastPromptText + "\n";
    return withLineEnds(text + kNorthPromptText + "\n");
}

std::string overLimitDialogue()
{
    // promptsFor(50) already ends with the 51st north prompt; both it and eastPrompt() are
    // converted, and converting them again would turn CR LF into CR CR LF.
    return promptsFor(50) + eastPrompt() + withLineEnds(std::string(kOverLimitText) + "\n");
}

std::string eastPrompt()
{
    return withLineEnds(std::string(kEastPromptText) + "\n");
}

std::string resultLine(unsigned north, unsigned east, const char *radius)
{
    return withLineEnds("North center = " + std::to_string(north) + "; E center = " + std::to_string(east) +
                        "; radius = " + radius + " nautical miles.\n");
}

std::string stationLines(int n, unsigned north, unsigned east)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += std::to_string(north) + "\n" + std::to_string(east) + "\n";
    return text;
}
