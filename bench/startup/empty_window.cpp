// The floor of the start-up figure: a Win32 program that builds one empty
// window and paints it, started and timed as qorvex.exe is, so that the
// cost of Wine's process start stands beside the program's own.

#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, msg, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &WindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = L"QorvexEmptyWindow";
    RegisterClassW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Empty", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 800, 600, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    wchar_t name[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"QORVEX_FIRST_PAINT_EVENT", name, MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        if (HANDLE painted = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
            GdiFlush();
            SetEvent(painted);
            CloseHandle(painted);
        }
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
