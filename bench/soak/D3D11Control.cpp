// The control for the Direct3D 11 soak, without Norvak: one device, and per cycle the calls an
// open / draw / close makes, done bare and all released at the end of the cycle. Prints the memory
// figures of each part on its own and of all of them together, so that they can be set beside the
// growth of the soak through Norvak.dll.
// Usage: d3d11_soak_control [cycles per run]   (3000)
#include <cstdio>
#include <cstdlib>

#include <d3d11.h>
#include <d3dcompiler.h>
#include <dxgi1_2.h>
#include <windows.h>
#include <wrl/client.h>

#include "BenchWindow.h"
#include "CycleMemory.h"
#include "render/d3d11/YuvShader.h"

using Microsoft::WRL::ComPtr;

namespace {

// The parts of a cycle.
enum {
    shaders = 1,   // two compiles, both shader objects and the input layout
    quad = 2,      // the quad's vertex buffer, created twice with its 192 bytes
    windowed = 4,  // swap chain from the device's factory, target view, plane textures and views,
                   // upload, draw (with the shaders and the quad when made) and present
};

struct Control {
    pD3DCompile compile = nullptr;
    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
    ComPtr<IDXGIFactory2> factory;
    HWND window = nullptr;
};

Control s_control;

// What one cycle makes; the frame draws with what is there.
struct CycleObjects {
    ComPtr<ID3D11VertexShader> vertexShader;
    ComPtr<ID3D11PixelShader> pixelShader;
    ComPtr<ID3D11InputLayout> layout;
    ComPtr<ID3D11Buffer> quad;
};

bool makeShaders(CycleObjects& objects)
{
    ComPtr<ID3DBlob> code[2];
    const char* entries[2][2] = {{"VS", "vs_5_0"}, {"PS", "ps_5_0"}};
    for (int i = 0; i < 2; ++i) {
        if (FAILED(s_control.compile(s_yuvShaderSource, s_yuvShaderSourceSize, NULL, NULL, NULL, entries[i][0],
                                     entries[i][1], D3DCOMPILE_ENABLE_STRICTNESS, 0, code[i].GetAddressOf(), NULL)))
            return false;
    }
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    ID3D11Device* device = s_control.device.Get();
    return SUCCEEDED(device->CreateVertexShader(code[0]->GetBufferPointer(), code[0]->GetBufferSize(), NULL,
                                                objects.vertexShader.GetAddressOf())) &&
           SUCCEEDED(device->CreatePixelShader(code[1]->GetBufferPointer(), code[1]->GetBufferSize(), NULL,
                                               objects.pixelShader.GetAddressOf())) &&
           SUCCEEDED(device->CreateInputLayout(elements, 2, code[0]->GetBufferPointer(), code[0]->GetBufferSize(),
                                               objects.layout.GetAddressOf()));
}

bool makeQuad(CycleObjects& objects)
{
    const float vertices[48] = {};
    D3D11_BUFFER_DESC description = {sizeof(vertices), D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA data = {vertices, 0, 0};
    // An open makes the full-frame quad, and its first frame makes it once more.
    return SUCCEEDED(s_control.device->CreateBuffer(&description, &data, objects.quad.GetAddressOf())) &&
           SUCCEEDED(s_control.device->CreateBuffer(&description, &data, objects.quad.ReleaseAndGetAddressOf()));
}

bool drawIntoWindow(const CycleObjects& objects)
{
    DXGI_SWAP_CHAIN_DESC1 description = {};
    description.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    description.SampleDesc.Count = 1;
    description.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    description.BufferCount = 1;
    description.Flags = DXGI_SWAP_CHAIN_FLAG_GDI_COMPATIBLE;
    ComPtr<IDXGISwapChain1> swapChain;
    ComPtr<ID3D11Texture2D> backBuffer;
    ComPtr<ID3D11RenderTargetView> target;
    ID3D11Device* device = s_control.device.Get();
    if (FAILED(s_control.factory->CreateSwapChainForHwnd(device, s_control.window, &description, NULL, NULL,
                                                         swapChain.GetAddressOf())) ||
        FAILED(swapChain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void**>(backBuffer.GetAddressOf()))) ||
        FAILED(device->CreateRenderTargetView(backBuffer.Get(), NULL, target.GetAddressOf())))
        return false;

    static unsigned char plane[320 * 240];
    ComPtr<ID3D11Texture2D> textures[3];
    ComPtr<ID3D11ShaderResourceView> views[3];
    ID3D11ShaderResourceView* bound[3] = {};
    for (int i = 0; i < 3; ++i) {
        D3D11_TEXTURE2D_DESC texture = {};
        texture.Width = i == 0 ? 320 : 160;
        texture.Height = i == 0 ? 240 : 120;
        texture.MipLevels = 1;
        texture.ArraySize = 1;
        texture.Format = DXGI_FORMAT_R8_UNORM;
        texture.SampleDesc.Count = 1;
        texture.BindFlags = D3D11_BIND_SHADER_RESOURCE;
        if (FAILED(device->CreateTexture2D(&texture, NULL, textures[i].GetAddressOf())) ||
            FAILED(device->CreateShaderResourceView(textures[i].Get(), NULL, views[i].GetAddressOf())))
            return false;
        s_control.context->UpdateSubresource(textures[i].Get(), 0, NULL, plane, texture.Width, 0);
        bound[i] = views[i].Get();
    }
    ID3D11DeviceContext* context = s_control.context.Get();
    context->VSSetShader(objects.vertexShader.Get(), NULL, 0);
    context->PSSetShader(objects.pixelShader.Get(), NULL, 0);
    context->IASetInputLayout(objects.layout.Get());
    const UINT stride = 24;
    const UINT offset = 0;
    ID3D11Buffer* const buffer = objects.quad.Get();
    context->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context->OMSetRenderTargets(1, target.GetAddressOf(), NULL);
    context->PSSetShaderResources(0, 3, bound);
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    context->ClearRenderTargetView(target.Get(), black);
    context->Draw(6, 0);
    DXGI_PRESENT_PARAMETERS present = {0, NULL, NULL, NULL};
    swapChain->Present1(0, 0, &present);
    // The cycle's objects go at its end, like a closed renderer's.
    context->ClearState();
    return true;
}

bool cycle(unsigned parts)
{
    CycleObjects objects;
    bool done = (parts & shaders) == 0 || makeShaders(objects);
    done = ((parts & quad) == 0 || makeQuad(objects)) && done;
    done = ((parts & windowed) == 0 || drawIntoWindow(objects)) && done;
    pumpMessages();
    return done;
}

bool setUp()
{
    HMODULE compiler = LoadLibraryA("d3dcompiler_47.dll");
    if (compiler != nullptr)
        s_control.compile = reinterpret_cast<pD3DCompile>(reinterpret_cast<void*>(GetProcAddress(compiler, "D3DCompile")));
    const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
    ComPtr<IDXGIDevice> dxgiDevice;
    ComPtr<IDXGIAdapter> adapter;
    if (s_control.compile == nullptr ||
        FAILED(D3D11CreateDevice(NULL, D3D_DRIVER_TYPE_HARDWARE, NULL, 0, &level, 1, D3D11_SDK_VERSION,
                                 s_control.device.GetAddressOf(), NULL, s_control.context.GetAddressOf())) ||
        FAILED(s_control.device.As(&dxgiDevice)) || FAILED(dxgiDevice->GetAdapter(adapter.GetAddressOf())) ||
        FAILED(adapter->GetParent(__uuidof(IDXGIFactory2), reinterpret_cast<void**>(s_control.factory.GetAddressOf()))))
        return false;
    s_control.window = createBenchWindow(320, 240);
    return s_control.window != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? atoi(argv[1]) : 3000;
    if (!setUp()) {
        fprintf(stderr, "no shader compiler, Direct3D 11 device or window\n");
        return 1;
    }
    const struct {
        const char* title;
        unsigned parts;
    } runs[] = {
        {"Control: shaders (two D3DCompile calls, shader objects, input layout)", shaders},
        {"Control: quad buffer (two CreateBuffer calls with initial data)", quad},
        {"Control: swap chain, target, plane textures, one frame", windowed},
        {"Control: all of an open / draw / close", shaders | quad | windowed},
    };
    int failures = 0;
    for (const auto& run : runs)
        failures += runCycles(run.title, count, 100, [&](int) { return cycle(run.parts); });
    return failures == 0 ? 0 : 1;
}
