// A small host player: opens a window, draws a moving test pattern or a .y4m file through Norvak.dll,
// prints the frame rate and can save what the window shows as a BMP.
//
//   norvak_demo [--frames N] [--size WxH] [--window WxH] [--y4m FILE] [--rect L,T,R,B]
//               [--callback] [--shot FILE.bmp]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "DemoOptions.h"
#include "Norvak.h"

namespace {

// One 4:2:0 picture with its three planes in one buffer.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> data;

    void resize(int w, int h)
    {
        width = w;
        height = h;
        data.assign(static_cast<size_t>(w) * h + 2 * static_cast<size_t>(w / 2) * (h / 2), 0);
    }

    unsigned char* y() { return data.data(); }
    unsigned char* u() { return y() + static_cast<size_t>(width) * height; }
    unsigned char* v() { return u() + static_cast<size_t>(width / 2) * (height / 2); }

    VideoFrameInfo frame()
    {
        VideoFrameInfo info;
        memset(&info, 0, sizeof(info));
        info.planes[0] = y();
        info.planes[1] = u();
        info.planes[2] = v();
        info.strides[0] = width;
        info.strides[1] = width / 2;
        info.strides[2] = width / 2;
        info.width = static_cast<unsigned>(width);
        info.height = static_cast<unsigned>(height);
        return info;
    }
};

// The 75% colour bars in limited-range BT.601 YUV, moving left one step per frame, with a white box
// bouncing over them; the box fits frames narrower than they are tall.
void drawPattern(Picture& picture, int index)
{
    static const unsigned char bars[8][3] = {{180, 128, 128}, {162, 44, 142}, {131, 156, 44}, {112, 72, 58},
                                             {84, 184, 198},  {65, 100, 212}, {35, 212, 114}, {16, 128, 128}};
    const int w = picture.width;
    const int h = picture.height;
    const int shift = index * 4;
    for (int x = 0; x < w; ++x) {
        const unsigned char* bar = bars[((x + shift) % w) * 8 / w];
        picture.y()[x] = bar[0];
        if ((x & 1) == 0) {
            picture.u()[x / 2] = bar[1];
            picture.v()[x / 2] = bar[2];
        }
    }
    for (int row = 1; row < h; ++row)
        memcpy(picture.y() + static_cast<size_t>(row) * w, picture.y(), w);
    for (int row = 1; row < h / 2; ++row) {
        memcpy(picture.u() + static_cast<size_t>(row) * (w / 2), picture.u(), w / 2);
        memcpy(picture.v() + static_cast<size_t>(row) * (w / 2), picture.v(), w / 2);
    }
    const int box = std::min(w, h) / 6;
    const int span = h - box;
    const int top = span > 0 ? abs((index * 6) % (2 * span) - span) : 0;
    const int left = (w - box) / 2;
    for (int row = top; row < top + box; ++row)
        memset(picture.y() + static_cast<size_t>(row) * w + left, 235, box);
    for (int row = top / 2; row < (top + box) / 2; ++row) {
        memset(picture.u() + static_cast<size_t>(row) * (w / 2) + left / 2, 128, box / 2);
        memset(picture.v() + static_cast<size_t>(row) * (w / 2) + left / 2, 128, box / 2);
    }
}

// The YUV4MPEG2 colour spaces of 8-bit 4:2:0 frames, the one kind of frame the library draws; they
// differ only in where the chroma samples sit. A stream without a colour space is 4:2:0 too.
bool isEightBit420(const char* colourSpace)
{
    static const char* const accepted[] = {"420", "420jpeg", "420paldv", "420mpeg2"};
    for (const char* name : accepted) {
        if (strcmp(colourSpace, name) == 0)
            return true;
    }
    return false;
}

// Reads a YUV4MPEG2 stream of 8-bit 4:2:0 frames.
class Y4mReader {
public:
    // Empty when the file can be shown (its first frame has been read), otherwise why not.
    std::string open(const std::string& path, Picture& picture)
    {
        m_file = fopen(path.c_str(), "rb");
        if (m_file == nullptr)
            return "cannot be opened";
        char header[256];
        if (fgets(header, sizeof(header), m_file) == nullptr || strncmp(header, "YUV4MPEG2 ", 10) != 0)
            return "not a YUV4MPEG2 file";
        // Wider than int (and Windows' long), so that a size past its range is refused as it stands.
        long long width = 0, height = 0;
        for (char* token = strtok(header + 10, " \n"); token != nullptr; token = strtok(nullptr, " \n")) {
            if (token[0] == 'W')
                width = strtoll(token + 1, nullptr, 10);
            else if (token[0] == 'H')
                height = strtoll(token + 1, nullptr, 10);
            else if (token[0] == 'C' && !isEightBit420(token + 1))
                return std::string("colour space ") + token + ": only 8-bit 4:2:0 (C420, C420jpeg, C420paldv, "
                                                              "C420mpeg2) can be shown";
        }
        if (width < 2 || height < 2 || (width | height) & 1 || width > kMaxSide || height > kMaxSide)
            return "size " + std::to_string(width) + "x" + std::to_string(height) +
                   ": width and height must be even, from 2 to " + std::to_string(kMaxSide);
        picture.resize(static_cast<int>(width), static_cast<int>(height));
        m_dataStart = ftell(m_file);
        if (!readFrame(picture))
            return "no frame could be read";
        fseek(m_file, m_dataStart, SEEK_SET);
        return "";
    }

    // The next frame; at the end of the file it starts again from the first.
    bool read(Picture& picture)
    {
        if (!readFrame(picture)) {
            if (!m_looped) {
                m_looped = true;
                m_framesInFile = m_framesRead;
            }
            fseek(m_file, m_dataStart, SEEK_SET);
            if (!readFrame(picture))
                return false;
        }
        ++m_framesRead;
        return true;
    }

    // The number of frames in the file once it has been read to its end and started again, else 0.
    int framesWhenLooped() const { return m_looped ? m_framesInFile : 0; }

    ~Y4mReader()
    {
        if (m_file != nullptr)
            fclose(m_file);
    }

private:
    bool readFrame(Picture& picture)
    {
        char marker[256];
        return fgets(marker, sizeof(marker), m_file) != nullptr && strncmp(marker, "FRAME", 5) == 0 &&
               fread(picture.data.data(), 1, picture.data.size(), m_file) == picture.data.size();
    }

    FILE* m_file = nullptr;
    long m_dataStart = 0;
    int m_framesRead = 0;
    int m_framesInFile = 0;
    bool m_looped = false;
};

struct CallbackState {
    int frameIndex = 0;
};

int drawFrameNumber(HWND, HDC hdc, void* user)
{
    if (hdc == nullptr)
        return 0;
    const CallbackState* state = static_cast<const CallbackState*>(user);
    char text[64];
    int length = snprintf(text, sizeof(text), "frame %d", state->frameIndex);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(0, 0, 0));
    SetTextColor(hdc, RGB(255, 255, 0));
    TextOutA(hdc, 16, 16, text, length);
    return 0;
}

void pumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// Saves the window's client area as the screen shows it (the renderers' output is only visible there),
// in 24 bits: the screen is opaque, but a 32-bit copy carries an alpha that is not (0 where GDI drew on
// a Direct3D 11 frame), which viewers that honour it show as holes.
bool saveScreenshot(HWND window, const std::string& path)
{
    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0)
        return false;

    BITMAPINFO info;
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    SelectObject(memory, previous);

    // A DIB's rows are padded to whole 4-byte words.
    const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = rowBytes * height;
    BITMAPFILEHEADER file;
    memset(&file, 0, sizeof(file));
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info.bmiHeader);
    file.bfSize = file.bfOffBits + imageSize;
    bool saved = false;
    if (FILE* out = fopen(path.c_str(), "wb")) {
        saved = fwrite(&file, sizeof(file), 1, out) == 1 && fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out) == 1 &&
                fwrite(bits, imageSize, 1, out) == 1;
        saved = fclose(out) == 0 && saved;
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

HWND createWindow(int width, int height)
{
    WNDCLASSA windowClass;
    memset(&windowClass, 0, sizeof(windowClass));
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = "NorvakDemo";
    RegisterClassA(&windowClass);
    RECT frame = {0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowA("NorvakDemo", "Norvak demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    if (window != nullptr) {
        SetForegroundWindow(window);
        UpdateWindow(window);
        pumpMessages();
    }
    return window;
}

// "1 frame", "2 frames".
std::string countOf(int count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// " (part L,T,R,B)" when a source rectangle is given, otherwise empty.
std::string partShown(const DemoOptions& options)
{
    if (!options.useRect)
        return "";
    std::string text = " (part ";
    for (int i = 0; i < 4; ++i)
        text += std::to_string(options.rect[i]) + (i < 3 ? "," : ")");
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    DemoOptions options;
    const std::string wrongOption = parseDemoOptions(argc, argv, options);
    if (!wrongOption.empty()) {
        fprintf(stderr, "%s\nusage: %s [--frames N] [--size WxH] [--window WxH] [--y4m FILE] [--rect L,T,R,B] "
                        "[--callback] [--shot FILE.bmp]\n",
                wrongOption.c_str(), argv[0]);
        return 2;
    }

    Picture picture;
    Y4mReader reader;
    if (!options.y4mPath.empty()) {
        const std::string refusal = reader.open(options.y4mPath, picture);
        if (!refusal.empty()) {
            fprintf(stderr, "%s: %s\n", options.y4mPath.c_str(), refusal.c_str());
            return 1;
        }
    } else {
        picture.resize(options.width & ~1, options.height & ~1);
    }

    HWND window = createWindow(options.windowWidth, options.windowHeight);
    void* handle = window != nullptr ? IWinDrawOpen(window) : nullptr;
    if (handle == nullptr) {
        fprintf(stderr, "IWinDrawOpen failed\n");
        return 1;
    }
    CallbackState state;
    if (options.callback)
        IWinSetRenderCallback(handle, drawFrameNumber, &state);

    int failures = 0;
    int shown = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; shown < options.frames; ++shown) {
        if (options.y4mPath.empty())
            drawPattern(picture, shown);
        else if (!reader.read(picture))
            break;
        state.frameIndex = shown;
        const VideoFrameInfo frame = picture.frame();
        const int result = IWinDrawRenderEx(handle, &frame, options.useRect ? options.rect : nullptr);
        failures += result != 1;
        pumpMessages();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    printf("%s of %dx%d%s into %dx%d in %.2f s: %.1f frames per second, %d failed\n",
           countOf(shown, "frame").c_str(), picture.width, picture.height, partShown(options).c_str(),
           options.windowWidth, options.windowHeight, seconds, shown / seconds, failures);

    if (reader.framesWhenLooped() > 0)
        printf("%s holds %s, fewer than the %d asked for: it was shown in a loop\n", options.y4mPath.c_str(),
               countOf(reader.framesWhenLooped(), "frame").c_str(), options.frames);

    int status = failures == 0 ? 0 : 1;
    if (!options.shotPath.empty()) {
        // A presented frame reaches the screen shortly after the present.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pumpMessages();
        if (saveScreenshot(window, options.shotPath))
            printf("screenshot: %s\n", options.shotPath.c_str());
        else
            status = 1;
    }
    IWinDrawClose(handle);
    DestroyWindow(window);
    return status;
}
