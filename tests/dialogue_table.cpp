// Writes the dialogue's table of cases as JSON, for the web edition's tests,
// which run it through the page in a browser: each row's name, its input
// and its output, one byte to a character ("\u00fe" for the byte FEh), and
// its exit status.
#include <cstdio>
#include <string>

#include "dialogue_cases.h"

namespace {

void writeBytes(const std::string &bytes)
{
    std::putchar('"');
    for (char byte : bytes) {
        auto c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\')
            std::printf("\\%c", c);
        else if (c >= 0x20 && c < 0x7f)
            std::putchar(c);
        else
            std::printf("\\u%04x", c);
    }
    std::putchar('"');
}

}  // namespace

int main()
{
    std::printf("[\n");
    const auto &cases = dialogueCases();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::printf("{\"name\": \"%s\", \"input\": ", cases[i].name);
        writeBytes(cases[i].input);
        std::printf(", \"output\": ");
        writeBytes(cases[i].output);
        std::printf(", \"status\": %d}%s\n", cases[i].status, i + 1 < cases.size() ? "," : "");
    }
    std::printf("]\n");
    return std::ferror(stdout) != 0 || std::fclose(stdout) != 0 ? 1 : 0;
}
