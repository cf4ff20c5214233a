// Reads a program's manifest as Windows' loader reads it (an activation
// context made from the program's resource 1), and checks what it must say:
// that the loader accepts it, that the program asks for no more rights than
// the user's who starts it (asInvoker, no UI access), and that it names the
// systems it was written for, so that none runs it in a compatibility mode.
// Usage: manifest-check.exe PROGRAM
#include <cstdio>
#include <windows.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fputs("usage: manifest-check.exe PROGRAM\n", stderr);
        return 2;
    }
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = argv[1];
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&request);
    if (context == INVALID_HANDLE_VALUE) {
        std::printf("manifest: the loader refuses it (error %lu)\n", static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    int failed = 0;
    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION level = {};
    if (!QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &level, sizeof level, nullptr) ||
        level.RunLevel != ACTCTX_RUN_LEVEL_AS_INVOKER || level.UiAccess != 0) {
        std::printf("manifest: it does not ask to run as the user who starts it, with no UI access\n");
        failed = 1;
    }
    // The count, then that many elements, each as Windows 10's SDK lays it
    // out and as Wine fills it; mingw-w64's header has the older layout,
    // without the version the program was last tested on.
    struct Element {
        GUID id;
        DWORD type;
        ULONGLONG maxVersionTested;
    };
    struct Elements {
        DWORD count;
        Element element[8];
    } systems = {};
    DWORD named = 0;
    if (QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, &systems, sizeof systems,
                     nullptr)) {
        for (DWORD i = 0; i < systems.count && i < 8; ++i) {
            if (systems.element[i].type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS)
                ++named;
        }
    }
    if (named == 0) {
        std::printf("manifest: it names no system it was written for\n");
        failed = 1;
    }
    ReleaseActCtx(context);
    if (failed == 0)
        std::printf("manifest: accepted by the loader; runs as the user who starts it; written for %lu systems\n",
                    static_cast<unsigned long>(named));
    return failed;
}
