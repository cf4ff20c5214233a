// Stands in for a command interpreter planted where a careless program would
// look for one: if it is ever started, it leaves a file named "marked" in the
// current folder.
#include <cstdio>

int main()
{
    std::FILE *mark = std::fopen("marked", "w");
    if (mark != nullptr)
        std::fclose(mark);
    return 0;
}
