/* Holds hv_ok.exe, beside it, open and shared with no one for half a
   second: a start of hv_ok.exe then fails ("sharing violation"), unless
   the checker holds it first. Windows only. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int main(void)
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(NULL, path, MAX_PATH);
    wchar_t *slash = wcsrchr(path, L'\\');
    if (length == 0 || length >= MAX_PATH - 10 || slash == NULL) {
        return 2;
    }
    wcscpy(slash + 1, L"hv_ok.exe");
    HANDLE file = CreateFileW(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    fprintf(stderr, "hv_ok.exe %s\n", file == INVALID_HANDLE_VALUE ? "not held" : "held");
    Sleep(500);
    return 0;
}
